// --option NAME=VALUE checked by the objects the command drives: the toolkit's loader
// hands out its own objects, untraced, and each is asked, through its interface, to
// take the option as the command would give it, on nothing of the user's (an empty
// document, a document or a stylesheet of one element in memory, no input at all):
//
// - dom, xpath: the document builder's Write (on an empty document) or, failing that,
//   its Parse (of no input, which fails after the options are read: the same failure
//   as without the option means the option was taken);
// - sax: the reader's SetFeature ("true" or "false");
// - pull: the factory's CreateReader or, failing that, its CreateXMLWriter;
// - xslt: the transformer's SetOption, and each --param and --stringparam its
//   SetParameter.
//
// What an object refuses is wrong usage, with the object's own reason. What the
// objects take is split into the options' lists by the operation that takes them.
#pragma once

struct ZELTraceToolOptions;

// The exit status: Done, or Usage or Rejected after reporting why.
int ZELCheckObjectOptions(ZELTraceToolOptions& options);
