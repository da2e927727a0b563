// The interpreter of one conformance test: its variables, statements, conditions and assertions on the DOM.
#include "ZELConformanceInterpreter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ZELDOMConstants.h"
#include "ZELDOMDebug.h"

namespace {

// The content type of every document the runner loads: the suite's documents are
// read from their .xml files.
const char* const kContentType = "text/xml";

// A loop that runs this often is taken for a runaway loop of the runner.
const int kLoopLimit = 100000;

// Accepts an optional sign followed by decimal digits, so "-12" and "+3" pass, while "", "-" and
// "1.5" do not. Evaluate relies on this to tell number literals from variable names.
bool IsInteger(const std::string& s)
{
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Covers both the empty string and a lone sign, since in either case no digit follows position
    // i.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

std::string Lower(std::string s)
{
    // The detour through unsigned char is needed because tolower is undefined for negative char
    // values, which bytes above 127 are where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// String literals escape as in the languages the suite was written for: \n, \t,
// \r, \", \\ and \uXXXX.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that is the last character has nothing to escape and is kept as it stands.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'u':
            if (i + 4 < s.size()) {
                uint32_t code = static_cast<uint32_t>(std::strtoul(s.substr(i + 1, 4).c_str(), nullptr, 16));
                // Leaves i on the last of the four digits; the loop's own increment then steps
                // past it.
                i += 4;
                ZELUnicodeString one(ZELUnicodeChar(code), 1);
                out += std::string(one.View());
                break;
            }
            out += c;
            break;
        // The backslash goes and the character stays, which also holds for letters that have no
        // meaning as an escape.
        default: out += c; break;  // \" \\ \'
        }
    }
    return out;
}

// Returns a reference into the element itself, so it stays valid only as long as the description
// does. A missing attribute is an error of the description and ends the test as a runner error.
const std::string& Required(const DescElement& e, const char* name)
{
    const std::string* value = e.Attribute(name);
    if (!value) throw RunnerError{"<" + e.name + "> lacks attribute " + name};
    return *value;
}

// Names an assertion in failure messages, falling back to the element name when the description
// gives no id.
std::string Id(const DescElement& e)
{
    const std::string* id = e.Attribute("id");
    return id ? *id : e.name;
}

// Statements that belong to the test's frame rather than its course.
bool IsFrame(const DescElement& e)
{
    // CheckRequirements deals with these before the first statement runs, and Run then passes over
    // them. A hasFeature with an obj attribute is a call on that object, so it stays in the test's
    // course.
    return e.name == "metadata" || e.name == "implementationAttribute" ||
           (e.name == "hasFeature" && !e.Has("obj"));
}

}  // namespace

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pass: return "pass";
    case Verdict::Fail: return "fail";
    case Verdict::Skip: return "skip";
    }
    return "?";
}

// ---------------------------------------------------------------------------------
// CallSite

Value CallSite::Arg(const char* name) const { return in_.Evaluate(Required(e_, name)); }

// Converts leniently: null becomes an empty string and an integer its decimal text, so 12 arrives
// as "12". Booleans, lists and objects are refused with a runner error.
std::string CallSite::Str(const char* name) const
{
    Value v = Arg(name);
    if (v.kind == Value::Kind::Null) return "";
    if (v.kind == Value::Kind::String) return v.text;
    if (v.kind == Value::Kind::Int) return std::to_string(v.integer);
    throw RunnerError{"<" + e_.name + ">: argument " + name + " is " + v.Describe() + ", not a string"};
}

// Unlike Str, this converts nothing: a string such as "3" in quotes is refused, as is null.
int64_t CallSite::Int(const char* name) const
{
    Value v = Arg(name);
    if (v.kind != Value::Kind::Int)
        throw RunnerError{"<" + e_.name + ">: argument " + name + " is " + v.Describe() + ", not an integer"};
    return v.integer;
}

bool CallSite::Bool(const char* name) const
{
    Value v = Arg(name);
    if (v.kind != Value::Kind::Bool)
        throw RunnerError{"<" + e_.name + ">: argument " + name + " is " + v.Describe() + ", not a boolean"};
    return v.boolean;
}

// The obj attribute must name a variable; literals are not tried here. The reference is to the
// stored value, not to a copy.
const Value& CallSite::ObjValue() const { return in_.Variable(Required(e_, "obj")); }

// A statement without a var attribute drops its result. With one, the variable must have been
// declared, or Assign raises a runner error.
void CallSite::Result(const Value& value) const
{
    if (const std::string* var = e_.Attribute("var")) in_.Assign(*var, value);
}

void CallSite::ResultString(const ZELUnicodeString& s) const { Result(Value::String(std::string(s.View()))); }

// Turns a failed result into one of two exceptions, and the choice decides who may handle it. A
// result that carries a DOM exception code can be caught by a try statement and satisfy
// assertDOMException; any other failure can do neither and fails the test.
void CallSite::Check(HRESULT hr) const
{
    // SUCCEEDED holds for every non-negative HRESULT, so success codes other than S_OK pass as
    // well.
    if (SUCCEEDED(hr)) return;
    std::string where = "<" + e_.name + (e_.Has("obj") ? " obj=\"" + *e_.Attribute("obj") + "\"" : "") + ">";
    std::string text = LastErrorText(hr);
    // A code of zero means that the result stands for no DOM exception, and control falls through
    // to ToolkitFailed.
    if (int32_t code = ZELDOMExceptionCode(hr))
        throw DOMExceptionRaised{code, hr, where + " raised " + DOMExceptionNameByCode(code) + (text.empty() ? "" : ": " + text)};
    throw ToolkitFailed{where + " failed with " + FormatResult(hr) + (text.empty() ? "" : ": " + text)};
}

// ---------------------------------------------------------------------------------
// Interpreter

Interpreter::~Interpreter()
{
    // The variables may hold documents and nodes, so they are let go before the implementation
    // handle.
    vars_.clear();
    implementation_ = nullptr;
}

TestOutcome RunConformanceTest(const DescElement& test, const ConformanceSetup& setup)
{
    // A new interpreter for each test keeps variables, planned options and the assertion count
    // from carrying over into the next one. What tests share is what setup points to, such as the
    // builder.
    Interpreter interpreter(setup);
    return interpreter.Run(test);
}

// Checks the requirements, then runs the statements in document order until one throws. The
// exceptions named here become the verdict: a TestSkipped gives Skip, the others give Fail. The
// "runner:" prefix sets apart trouble with the description or the interpreter from a failed
// assertion or toolkit call.
TestOutcome Interpreter::Run(const DescElement& test)
{
    TestOutcome outcome;
    try {
        CheckRequirements(test);
        for (const DescElement& statement : test.children)
            if (!IsFrame(statement)) Execute(statement);
    } catch (const AssertionFailed& failure) {
        outcome = {Verdict::Fail, failure.message};
    } catch (const DOMExceptionRaised& exception) {
        outcome = {Verdict::Fail, "unexpected DOM exception: " + exception.message};
    } catch (const ToolkitFailed& failure) {
        outcome = {Verdict::Fail, failure.message};
    } catch (const RunnerError& error) {
        outcome = {Verdict::Fail, "runner: " + error.message};
    } catch (const TestSkipped& skipped) {
        outcome = {Verdict::Skip, skipped.reason};
    }
    // Drops the test's DOM references once it has ended, on the normal path and after a caught
    // exception alike.
    vars_.clear();
    // Has to come after the handlers, because each of them replaces the whole outcome and would
    // wipe a count stored earlier.
    outcome.assertions = assertions_;
    return outcome;
}

// Must run before the statements: Plan gets the option names and values that Load hands to the
// parser, and the attributes that the implementationAttribute condition looks up. An unmet
// requirement skips the test instead of failing it.
void Interpreter::CheckRequirements(const DescElement& test)
{
    std::map<std::string, std::string> required;
    // Collects all attributes first so that Plan sees them together. If a name occurs twice, the
    // later value replaces the earlier one.
    for (const DescElement& e : test.children)
        if (e.name == "implementationAttribute") required[Required(e, "name")] = Required(e, "value");
    std::string reason;
    if (!setup_.options->Plan(required, optionNames_, optionValues_, attributes_, reason)) throw TestSkipped{reason};
    for (const DescElement& e : test.children)
        if (e.name == "hasFeature" && !e.Has("obj") && !HasFeature(e)) {
            std::string version = e.Has("version") ? " " + *e.Attribute("version") : "";
            throw TestSkipped{"the implementation lacks the feature " + Required(e, "feature") + version};
        }
}

// Resolves the text of an attribute or list member to a value. Literals are tried before
// variables, so a variable called true, null or 12 could be declared but never read through here.
// The caller gets a copy, and changing it leaves the variable alone.
Value Interpreter::Evaluate(const std::string& s) const
{
    // The size check keeps a single quote character from counting as both the opening and the
    // closing one. The quotes are cut off before the escapes are decoded.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return Value::String(Unescape(s.substr(1, s.size() - 2)));
    if (s == "true") return Value::Bool(true);
    if (s == "false") return Value::Bool(false);
    if (s == "null") return Value::Null();
    // strtoll clamps a number too large for its type to the nearest limit instead of failing.
    if (IsInteger(s)) return Value::Int(std::strtoll(s.c_str(), nullptr, 10));
    auto found = vars_.find(s);
    if (found == vars_.end()) throw RunnerError{"unknown variable or literal '" + s + "'"};
    return found->second.value;
}

// Gives access to the stored value itself, which append needs to change a list in place. Evaluate
// is the choice where a literal is allowed too.
Value& Interpreter::Variable(const std::string& name)
{
    auto found = vars_.find(name);
    if (found == vars_.end()) throw RunnerError{"unknown variable '" + name + "'"};
    return found->second.value;
}

// Replaces the value but keeps the declared type, and does not check the two against each other.
// Only Declare creates variables, so a misspelt name shows up as an error.
void Interpreter::Assign(const std::string& name, const Value& value)
{
    auto found = vars_.find(name);
    if (found == vars_.end()) throw RunnerError{"assignment to undeclared variable '" + name + "'"};
    Value stored = value;
    // A List variable keeps its ordering rule when a list value is assigned to it.
    if (found->second.type == "Collection" && stored.kind == Value::Kind::List) stored.unordered = true;
    found->second.value = std::move(stored);
}

// All variables of a test live in one map without nested scopes. Declaring a name again, for
// instance in a loop body, replaces the old type and value.
void Interpreter::Declare(const DescElement& var)
{
    Var v;
    v.type = Required(var, "type");
    const std::string& name = Required(var, "name");
    if (v.type == "List" || v.type == "Collection") {
        // Only the type Collection is marked unordered, which makes Equal ignore the order of the
        // members. A List is compared position by position.
        v.value = Value::List(v.type == "Collection");
        // Members are evaluated once, at the declaration, so a member that names a variable takes
        // the value it has at that moment.
        for (const DescElement& member : var.children)
            if (member.name == "member") v.value.items.push_back(Evaluate(member.text));
    } else if (const std::string* initial = var.Attribute("value")) {
        v.value = Evaluate(*initial);
    } else if (v.type == "int") {
        v.value = Value::Int(0);
    } else if (v.type == "boolean") {
        v.value = Value::Bool(false);
    }
    // isNull="true" and every other type start as null.
    vars_[name] = std::move(v);
}

// Asks the builder on first use and keeps the handle for the rest of the test. A call that
// succeeds but yields no object counts as a failure too, so callers can use the result without a
// null check.
ZELIDOMImplementation_var Interpreter::Implementation()
{
    if (!implementation_) {
        HRESULT hr = setup_.builder->GetDOMImplementation(implementation_);
        if (FAILED(hr) || !implementation_)
            throw ToolkitFailed{"the builder gives no DOM implementation: " + FormatResult(hr) + " " + LastErrorText(hr)};
    }
    return implementation_;
}

// Serves both the requirements of a test and the hasFeature condition. A failing call raises
// ToolkitFailed, so even during the requirement check it fails the test and does not skip it.
bool Interpreter::HasFeature(const DescElement& e)
{
    Value feature = Evaluate(Required(e, "feature"));
    // The version is optional; without it the text of a null value is passed on.
    Value version = e.Has("version") ? Evaluate(*e.Attribute("version")) : Value::Null();
    ZELBoolean supported = 0;
    HRESULT hr = Implementation()->HasFeature(ZELUnicodeString(feature.text), ZELUnicodeString(version.text), supported);
    if (FAILED(hr)) throw ToolkitFailed{"HasFeature failed with " + FormatResult(hr) + " " + LastErrorText(hr)};
    return supported != 0;
}

// Starts at from so that if and while can pass over their condition, which is child 0. An else
// child is left out here because it belongs to the untaken branch; Execute runs its contents
// itself when the condition is false.
void Interpreter::ExecuteBlock(const std::vector<DescElement>& statements, size_t from)
{
    for (size_t i = from; i < statements.size(); ++i)
        if (statements[i].name != "else") Execute(statements[i]);
}

void Interpreter::Execute(const DescElement& s)
{
    const std::string& n = s.name;
    if (n == "var") {
        Declare(s);
    } else if (n == "load") {
        Load(s);
    } else if (n == "assertDOMException") {
        // Has to be tested before the general "assert" prefix below, which would match this name
        // as well and send it to Assertion.
        AssertDOMException(s);
    } else if (n.rfind("assert", 0) == 0) {
        Assertion(s);
    } else if (n == "fail") {
        throw AssertionFailed{Id(s) + ": reached a fail statement"};
    } else if (n == "if") {
        if (s.children.empty()) throw RunnerError{"<if> without a condition"};
        if (Condition(s.children[0])) {
            ExecuteBlock(s.children, 1);
        } else {
            // Looks through all children, so the else may stand at any place after the condition.
            for (const DescElement& c : s.children)
                if (c.name == "else") ExecuteBlock(c.children);
        }
    } else if (n == "while") {
        if (s.children.empty()) throw RunnerError{"<while> without a condition"};
        int rounds = 0;
        // The condition is evaluated afresh before each round, so it sees what the body assigned.
        while (Condition(s.children[0])) {
            // Counts before the body runs: round 100000 still executes, and the next one throws.
            if (++rounds > kLoopLimit) throw RunnerError{"<while> ran more than the loop limit"};
            ExecuteBlock(s.children, 1);
        }
    } else if (n == "for-each") {
        ForEach(s);
    } else if (n == "try") {
        Try(s);
    } else if (n == "increment" || n == "decrement" || n == "plus" || n == "subtract" || n == "mult" ||
               n == "divide" || n == "assign") {
        Arithmetic(s);
    } else if (n == "append") {
        // Works on the stored list through a reference, so the appended item stays in the variable
        // after the statement.
        Value& list = Variable(Required(s, "collection"));
        if (list.kind != Value::Kind::List) throw RunnerError{"<append> to a variable that is no list"};
        list.items.push_back(Evaluate(Required(s, "item")));
    } else if (n == "implementation" && !s.Has("obj")) {
        // Without an obj attribute the statement asks for the builder's implementation. With one
        // it is a DOM call on that object and goes to DispatchDOMCall.
        if (const std::string* var = s.Attribute("var")) Assign(*var, Value::Object(Implementation()));
    } else if (!DispatchDOMCall(*this, s)) {
        throw RunnerError{"unknown statement <" + n + ">"};
    }
}

// Parses filesDir/href.xml with the options planned by CheckRequirements and stores the document
// in a declared variable. A null document is treated as a failure even if the result reports
// success.
void Interpreter::Load(const DescElement& load)
{
    std::string path = setup_.filesDir + "/" + Required(load, "href") + ".xml";
    ZELIDOMDocument_var document;
    HRESULT hr = setup_.builder->Parse(ZELUnicodeString(path), document, optionNames_, optionValues_, nullptr, nullptr);
    if (FAILED(hr) || !document)
        throw ToolkitFailed{"loading " + Required(load, "href") + " failed with " + FormatResult(hr) + ": " +
                            LastErrorText(hr)};
    Assign(Required(load, "var"), Value::Object(document));
}

bool Interpreter::IgnoreCase(const DescElement& e) const
{
    // The attribute is compared as plain text and not evaluated. If it is missing or has an
    // unknown value, case counts.
    const std::string* ignore = e.Attribute("ignoreCase");
    if (!ignore) return false;
    if (*ignore == "true") return true;
    // "auto" folds case only for HTML documents, which this runner never loads.
    if (*ignore == "auto") return std::string(kContentType) == "text/html";
    return false;
}

namespace {

// The tracing layer hands out a new debug node on every call (it keeps no cache), so
// in a traced run two handles on one DOM node are told the same by the node behind
// them; a real node is its own.
ZELIDOMNode_var RealNodeBehind(const ZELIDOMNode_var& node)
{
    static const IID debugNode = ZEL_IID_ZELIDOMDbgNode;
    ZELVar<ZELIDOMDbgNode> debug;
    // The cast fails for a node that is not a debug node, and then the node itself is the answer.
    if (!node || FAILED(debug.CastTo(node.GetPointer(), debugNode))) return node;
    ZELIDOMNode_var real;
    debug->GetWrapped(real);
    // If the debug node hands out nothing, it stands for itself, so a non-null argument never
    // gives null.
    return real ? real : node;
}

}  // namespace

bool Interpreter::Equal(const Value& a, const Value& b, bool ignoreCase) const
{
    using K = Value::Kind;
    if (a.IsNullLike() || b.IsNullLike()) {
        // An empty string and null are one value in this binding.
        return a.IsNullLike() && b.IsNullLike();
    }
    // Needs equal sizes in both modes. The ordered comparison applies only if neither list is
    // unordered; one unordered side is enough to ignore the order.
    if (a.kind == K::List && b.kind == K::List) {
        if (a.items.size() != b.items.size()) return false;
        if (!a.unordered && !b.unordered) {
            for (size_t i = 0; i < a.items.size(); ++i)
                if (!Equal(a.items[i], b.items[i], ignoreCase)) return false;
            return true;
        }
        // Marks which members of b are already taken, so that duplicates are counted. For a, a, b
        // against a, b, b the second a finds no free partner and the lists differ.
        std::vector<bool> used(b.items.size(), false);
        for (const Value& x : a.items) {
            bool matched = false;
            for (size_t j = 0; j < b.items.size() && !matched; ++j)
                if (!used[j] && Equal(x, b.items[j], ignoreCase)) used[j] = matched = true;
            if (!matched) return false;
        }
        return true;
    }
    // No conversion takes place between kinds: the integer 1 and the string "1" are not equal, nor
    // are a list and a node list.
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case K::Bool: return a.boolean == b.boolean;
    case K::Int: return a.integer == b.integer;
    case K::String: return ignoreCase ? Lower(a.text) == Lower(b.text) : a.text == b.text;
    case K::Object: {
        // Nodes are compared by identity after removing the debug node, not by content: two
        // elements with the same name and children are still different.
        ZELIDOMNode_var x = RealNodeBehind(Query<ZELIDOMNode>(a)), y = RealNodeBehind(Query<ZELIDOMNode>(b));
        if (x && y) return x.GetPointer() == y.GetPointer();
        // Reached when at least one side is not a node, for instance with node lists or the
        // implementation. Here the handles themselves are compared.
        return a.object.GetPointer() == b.object.GetPointer();
    }
    default: return false;
    }
}

bool Interpreter::InstanceOf(const Value& value, const std::string& type) const
{
// Each use compares the type with the bare name and asks for the interface with that name pasted
// behind ZELIDOM. The answer is whether the query succeeds, so one object may be an instance of
// several types. DOMImplementation is tested separately because pasting its name would double the
// DOM.
#define ZEL_CONFORMANCE_INSTANCE(Name) \
    if (type == #Name) return bool(Query<ZELIDOM##Name>(value));
    ZEL_CONFORMANCE_INSTANCE(Node)
    ZEL_CONFORMANCE_INSTANCE(Document)
    ZEL_CONFORMANCE_INSTANCE(Element)
    ZEL_CONFORMANCE_INSTANCE(Attr)
    ZEL_CONFORMANCE_INSTANCE(CharacterData)
    ZEL_CONFORMANCE_INSTANCE(Text)
    ZEL_CONFORMANCE_INSTANCE(CDATASection)
    ZEL_CONFORMANCE_INSTANCE(Comment)
    ZEL_CONFORMANCE_INSTANCE(DocumentType)
    ZEL_CONFORMANCE_INSTANCE(Entity)
    ZEL_CONFORMANCE_INSTANCE(Notation)
    ZEL_CONFORMANCE_INSTANCE(ProcessingInstruction)
    ZEL_CONFORMANCE_INSTANCE(EntityReference)
    ZEL_CONFORMANCE_INSTANCE(DocumentFragment)
    ZEL_CONFORMANCE_INSTANCE(NodeList)
    ZEL_CONFORMANCE_INSTANCE(NamedNodeMap)
#undef ZEL_CONFORMANCE_INSTANCE
    if (type == "DOMImplementation") return bool(Query<ZELIDOMImplementation>(value));
    throw RunnerError{"instanceOf an unknown type " + type};
}

// Evaluates one condition element, calling itself for the operands of and, or and not. Attributes
// are read only by the condition that needs them, so a missing one raises an error only where it
// is used.
bool Interpreter::Condition(const DescElement& c)
{
    const std::string& n = c.name;
    auto operand = [&](const char* name) { return Evaluate(Required(c, name)); };
    auto integers = [&](int64_t& x, int64_t& y) {
        Value a = operand("actual"), b = operand("expected");
        if (a.kind != Value::Kind::Int || b.kind != Value::Kind::Int)
            throw RunnerError{"<" + n + "> over " + a.Describe() + " and " + b.Describe()};
        x = a.integer;
        y = b.integer;
    };
    int64_t x = 0, y = 0;
    if (n == "equals") return Equal(operand("actual"), operand("expected"), IgnoreCase(c));
    if (n == "notEquals") return !Equal(operand("actual"), operand("expected"), IgnoreCase(c));
    // Uses the same comparison as equals but disregards ignoreCase.
    if (n == "same") return Equal(operand("actual"), operand("expected"), false);
    // The comma runs the operand check first, which fills x and y or throws, and then yields the
    // comparison. The next three conditions work likewise.
    if (n == "less") return integers(x, y), x < y;
    if (n == "lessOrEquals") return integers(x, y), x <= y;
    if (n == "greater") return integers(x, y), x > y;
    if (n == "greaterOrEquals") return integers(x, y), x >= y;
    if (n == "isNull") return operand("obj").IsNullLike();
    if (n == "notNull") return !operand("obj").IsNullLike();
    if (n == "isTrue" || n == "isFalse") {
        Value v = operand("value");
        if (v.kind != Value::Kind::Bool) throw RunnerError{"<" + n + "> over " + v.Describe()};
        // One comparison serves both names: for isFalse the right side is false, so a false value
        // gives true.
        return v.boolean == (n == "isTrue");
    }
    if (n == "and" || n == "or") {
        if (c.children.empty()) throw RunnerError{"<" + n + "> without operands"};
        // Stops at the first operand that settles the result. Later operands are then not
        // evaluated, so errors in them do not surface.
        for (const DescElement& operandCondition : c.children) {
            bool value = Condition(operandCondition);
            if (n == "and" && !value) return false;
            if (n == "or" && value) return true;
        }
        // Reached when no operand settled it: all were true for and, none was true for or.
        return n == "and";
    }
    if (n == "not") {
        if (c.children.size() != 1) throw RunnerError{"<not> needs one operand"};
        return !Condition(c.children[0]);
    }
    if (n == "instanceOf") return InstanceOf(operand("obj"), Required(c, "type"));
    if (n == "hasFeature") return HasFeature(c);
    if (n == "implementationAttribute") {
        auto found = attributes_.find(Required(c, "name"));
        // Compares with the attributes Plan settled on for this test; a name that is not among
        // them makes the condition false.
        return found != attributes_.end() && found->second == Required(c, "value");
    }
    if (n == "contentType") return Required(c, "type") == kContentType;
    if (n == "hasSize") return Size(operand("obj"), "<hasSize>") == operand("expected").integer;
    if (n == "contains") {
        Value haystack = operand("obj"), needle = operand("str");
        bool fold = IgnoreCase(c);
        std::string h = fold ? Lower(haystack.text) : haystack.text, s = fold ? Lower(needle.text) : needle.text;
        return h.find(s) != std::string::npos;
    }
    throw RunnerError{"unknown condition <" + n + ">"};
}

// Gives one signed type for lists, node lists and named node maps, whose own lengths differ in
// signedness. The text in what names the asking statement in messages.
int64_t Interpreter::Size(const Value& collection, const std::string& what)
{
    if (collection.kind == Value::Kind::List) return static_cast<int64_t>(collection.items.size());
    if (ZELIDOMNodeList_var list = Query<ZELIDOMNodeList>(collection)) {
        uint32_t length = 0;
        HRESULT hr = list->GetLength(length);
        if (FAILED(hr)) throw ToolkitFailed{"NodeList GetLength failed with " + FormatResult(hr)};
        return length;
    }
    if (ZELIDOMNamedNodeMap_var map = Query<ZELIDOMNamedNodeMap>(collection)) {
        int32_t length = 0;
        HRESULT hr = map->GetLength(length);
        if (FAILED(hr)) throw ToolkitFailed{"NamedNodeMap GetLength failed with " + FormatResult(hr)};
        return length;
    }
    // A null collection is taken as a wrong result of the tested code and fails as an assertion,
    // whereas any other kind of value is reported as a runner error.
    if (collection.IsNullLike()) throw AssertionFailed{what + ": the collection is null"};
    throw RunnerError{what + " over " + collection.Describe()};
}

void Interpreter::ForEach(const DescElement& loop)
{
    const std::string& member = Required(loop, "member");
    // This is a copy, so for a List an append to the variable in the body does not lengthen the
    // running loop.
    Value collection = Evaluate(Required(loop, "collection"));
    if (collection.kind == Value::Kind::List) {
        for (const Value& item : collection.items) {
            Assign(member, item);
            ExecuteBlock(loop.children);
        }
        return;
    }
    // Node lists and named node maps are live: their length is asked again each round,
    // and each member is fetched by its index when its round starts.
    ZELIDOMNodeList_var list = Query<ZELIDOMNodeList>(collection);
    ZELIDOMNamedNodeMap_var map = Query<ZELIDOMNamedNodeMap>(collection);
    if (!list && !map) {
        if (collection.IsNullLike()) throw AssertionFailed{"<for-each> over a null collection"};
        throw RunnerError{"<for-each> over " + collection.Describe()};
    }
    // If the body removes the current member from a live list of four, the loop ends after two
    // rounds: sizes 4 and 3 let indexes 0 and 1 through, and then 2 is not less than 2.
    for (int64_t index = 0; index < Size(collection, "<for-each>"); ++index) {
        if (index > kLoopLimit) throw RunnerError{"<for-each> ran more than the loop limit"};
        ZELIDOMNode_var node;
        HRESULT hr = list ? list->Item(static_cast<uint32_t>(index), node) : map->Item(static_cast<int32_t>(index), node);
        if (FAILED(hr)) throw ToolkitFailed{"Item(" + std::to_string(index) + ") failed with " + FormatResult(hr)};
        // The member variable must have been declared before the loop; it keeps the last member
        // afterwards.
        Assign(member, Value::Object(node));
        ExecuteBlock(loop.children);
    }
}

// Only DOM exceptions are caught. Failed assertions, toolkit failures and runner errors pass
// through to the caller, so a try cannot hide them.
void Interpreter::Try(const DescElement& block)
{
    const DescElement* handlers = nullptr;
    // The handlers are looked up before anything runs; of several catch elements the last one
    // counts.
    for (const DescElement& c : block.children)
        if (c.name == "catch") handlers = &c;
    try {
        for (const DescElement& c : block.children)
            if (c.name != "catch") Execute(c);
    } catch (const DOMExceptionRaised& exception) {
        if (handlers)
            for (const DescElement& handler : handlers->children) {
                if (handler.name != "DOMException") throw RunnerError{"unknown handler <" + handler.name + ">"};
                if (DOMExceptionCodeByName(Required(handler, "code")) == exception.code) {
                    // Runs outside the guarded part, so an exception raised by the handler itself
                    // leaves this statement and is not matched against the handlers again. A
                    // handler without children just swallows the exception.
                    ExecuteBlock(handler.children);
                    return;
                }
            }
        // No handler fits the code, so the same exception travels on to an enclosing try or
        // assertion, or to Run.
        throw;
    }
}

// Computes from literals or variables and stores the result in var, which must be declared. Except
// for assign and string concatenation, the operands have to be integers.
void Interpreter::Arithmetic(const DescElement& s)
{
    const std::string& var = Required(s, "var");
    if (s.name == "assign") {
        Assign(var, Evaluate(Required(s, "value")));
        return;
    }
    auto integer = [&](const std::string& operand) {
        Value v = Evaluate(operand);
        if (v.kind != Value::Kind::Int) throw RunnerError{"<" + s.name + "> over " + v.Describe()};
        return v.integer;
    };
    int64_t result = 0;
    if (s.name == "increment" || s.name == "decrement") {
        int64_t by = integer(Required(s, "value"));
        // For these two, var is operand as well as target: with var at 5 and value 2, increment
        // stores 7 and decrement 3.
        result = integer(var) + (s.name == "increment" ? by : -by);
    } else {
        Value a = Evaluate(Required(s, "op1")), b = Evaluate(Required(s, "op2"));
        // The kind of op1 alone chooses concatenation.
        if (s.name == "plus" && a.kind == Value::Kind::String) {
            Assign(var, Value::String(a.text + b.text));
            return;
        }
        int64_t x = integer(Required(s, "op1")), y = integer(Required(s, "op2"));
        if (s.name == "plus") result = x + y;
        else if (s.name == "subtract") result = x - y;
        else if (s.name == "mult") result = x * y;
        else {
            if (y == 0) throw RunnerError{"<divide> by zero"};
            // Integer division cuts off toward zero: 7 by 2 gives 3, and -7 by 2 gives -3.
            result = x / y;
        }
    }
    Assign(var, Value::Int(result));
}

// Passes only if the statements inside the exception element raise exactly that DOM exception. The
// first one to raise ends the block, so statements behind it do not run. A failed assertion or
// runner error inside passes through unchanged.
void Interpreter::AssertDOMException(const DescElement& assertion)
{
    // Counted before anything is evaluated, so an assertion that fails is part of the total too.
    ++assertions_;
    std::string id = Id(assertion);
    if (assertion.children.size() != 1) throw RunnerError{id + ": <assertDOMException> needs one exception element"};
    const DescElement& expected = assertion.children[0];
    int32_t code = DOMExceptionCodeByName(expected.name);
    if (!code) throw RunnerError{id + ": unknown DOM exception " + expected.name};
    try {
        ExecuteBlock(expected.children);
    } catch (const DOMExceptionRaised& exception) {
        if (exception.code == code) return;
        throw AssertionFailed{id + ": expected " + expected.name + ", got " + exception.message};
    } catch (const ToolkitFailed& failure) {
        // A failure without a DOM exception code cannot meet the expectation, so it is reported as
        // a failed assertion that names what was expected.
        throw AssertionFailed{id + ": expected " + expected.name + ", got " + failure.message};
    }
    throw AssertionFailed{id + ": expected " + expected.name + ", no exception was raised"};
}

std::string Interpreter::AssertURI(const DescElement& e)
{
    Value actualValue = Evaluate(Required(e, "actual"));
    if (actualValue.IsNullLike()) return "the URI is null";
    std::string uri = actualValue.text, fragment, query, scheme, host;
    // The fragment has to come off before the query, since a question mark behind the # belongs to
    // the fragment.
    if (size_t hash = uri.find('#'); hash != std::string::npos) {
        fragment = uri.substr(hash + 1);
        uri.resize(hash);
    }
    if (size_t question = uri.find('?'); question != std::string::npos) {
        query = uri.substr(question + 1);
        uri.resize(question);
    }
    std::string path = uri;
    size_t colon = uri.find(':'), slash = uri.find('/');
    // A colon ends a scheme only if it stands before the first slash; in a/b:c it is part of the
    // path.
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        scheme = uri.substr(0, colon);
        path = uri.substr(colon + 1);
    }
    if (path.rfind("//", 0) == 0) {
        // The search starts at 2 to pass over the leading slashes. For //host/a it finds 6, and
        // the host is the 4 characters from position 2. Without a further slash the rest is the
        // host.
        size_t end = path.find('/', 2);
        host = path.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }
    std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    // Cuts at the last dot, so a.b.xml gives a.b. A file without a dot is its own name.
    std::string name = file.substr(0, file.rfind('.'));
    // Depends on the leading slash of the path and not on the scheme. It is kept as text so that
    // the table below can treat it like the other parts.
    std::string absolute = (!path.empty() && path[0] == '/') ? "true" : "false";
    const std::pair<const char*, std::string*> parts[] = {{"scheme", &scheme}, {"path", &path},   {"host", &host},
                                                          {"file", &file},     {"name", &name},   {"query", &query},
                                                          {"fragment", &fragment}, {"isAbsolute", &absolute}};
    for (const auto& [part, actual] : parts) {
        const std::string* wanted = e.Attribute(part);
        // Only the parts the assertion mentions are compared.
        if (!wanted) continue;
        Value expected = Evaluate(*wanted);
        // isAbsolute is wanted as a boolean literal, which has to become text before it can be
        // compared.
        std::string expectedText = expected.kind == Value::Kind::Bool ? (expected.boolean ? "true" : "false") : expected.text;
        if (expectedText != *actual)
            return std::string(part) + " of \"" + actualValue.text + "\" is \"" + *actual + "\", expected \"" +
                   expectedText + "\"";
    }
    return "";
}

void Interpreter::Assertion(const DescElement& a)
{
    ++assertions_;
    const std::string& n = a.name;
    std::string id = Id(a);
    // Always throws, so the code after a call to it runs only when the check held.
    auto fail = [&](const std::string& why) { throw AssertionFailed{id + " (" + n + "): " + why}; };
    if (n == "assertTrue" || n == "assertFalse") {
        bool wanted = n == "assertTrue";
        bool actual;
        // The value comes either from the actual attribute or from exactly one nested condition;
        // if both are given, the attribute wins.
        if (a.Has("actual")) {
            Value v = Evaluate(*a.Attribute("actual"));
            if (v.kind != Value::Kind::Bool) fail("actual is " + v.Describe() + ", not a boolean");
            actual = v.boolean;
        } else {
            if (a.children.size() != 1) throw RunnerError{id + ": <" + n + "> needs a value or one condition"};
            actual = Condition(a.children[0]);
        }
        if (actual != wanted) fail(std::string("the value is ") + (actual ? "true" : "false"));
    } else if (n == "assertNull") {
        Value v = Evaluate(Required(a, "actual"));
        if (!v.IsNullLike()) fail("expected null, actual " + v.Describe());
    } else if (n == "assertNotNull") {
        Value v = Evaluate(Required(a, "actual"));
        if (v.IsNullLike()) fail("expected a value, actual null");
    } else if (n == "assertEquals" || n == "assertNotEquals") {
        Value actual = Evaluate(Required(a, "actual")), expected = Evaluate(Required(a, "expected"));
        bool equal = Equal(actual, expected, IgnoreCase(a));
        if (n == "assertEquals" && !equal) fail("expected " + expected.Describe() + ", actual " + actual.Describe());
        if (n == "assertNotEquals" && equal) fail("expected anything but " + expected.Describe());
    } else if (n == "assertSame") {
        Value actual = Evaluate(Required(a, "actual")), expected = Evaluate(Required(a, "expected"));
        if (!Equal(actual, expected, false)) fail("expected the same object as " + expected.Describe() + ", actual " + actual.Describe());
    } else if (n == "assertSize") {
        int64_t wanted = Evaluate(Required(a, "size")).integer;
        // The id is passed along so that a null collection is reported under the name of this
        // assertion.
        int64_t size = Size(Evaluate(Required(a, "collection")), id);
        if (size != wanted) fail("expected size " + std::to_string(wanted) + ", actual " + std::to_string(size));
    } else if (n == "assertInstanceOf") {
        if (!InstanceOf(Evaluate(Required(a, "obj")), Required(a, "type"))) fail("not an instance of " + Required(a, "type"));
    } else if (n == "assertURIEquals") {
        std::string problem = AssertURI(a);
        if (!problem.empty()) fail(problem);
    } else {
        throw RunnerError{"unknown assertion <" + n + ">"};
    }
}
