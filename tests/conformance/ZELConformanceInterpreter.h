// Runs one W3C DOM conformance test description against the toolkit's interfaces.
//
// Usage: build a ConformanceSetup once per mode (the builder that loads the tests'
// documents and the option plan that maps implementation attributes to its options),
// then for each description call RunConformanceTest(tree, setup). The interpreter owns
// every DOM handle it makes and drops them all before it returns, so nothing outlives
// one test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELConformanceModel.h"
#include "ZELConformanceOptions.h"
#include "ZELDOM.h"

enum class Verdict { Pass, Fail, Skip };
const char* VerdictName(Verdict verdict);

struct TestOutcome {
    Verdict verdict = Verdict::Pass;
    std::string reason;  // why it failed or was skipped; empty for a pass
    int assertions = 0;  // assertions evaluated
};

struct ConformanceSetup {
    ZELIXMLDOMDocumentBuilder_var builder;  // loads the documents under test
    std::string filesDir;                   // the suite folder's files/
    const BuilderOptionPlan* options = nullptr;
};

TestOutcome RunConformanceTest(const DescElement& test, const ConformanceSetup& setup);

// ---------------------------------------------------------------------------------
// Internals shared by the interpreter's source files.

class Interpreter;

// One DOM call written as an element: its object, arguments and result variable.
class CallSite {
public:
    CallSite(Interpreter& interpreter, const DescElement& element) : in_(interpreter), e_(element) {}

    const DescElement& Element() const { return e_; }
    bool IsSetter() const { return e_.Has("value") && !e_.Has("var"); }

    // The value of the argument attribute `name`; a missing one is a runner error.
    Value Arg(const char* name) const;
    std::string Str(const char* name) const;
    int64_t Int(const char* name) const;
    bool Bool(const char* name) const;
    template <class Itf>
    ZELVar<Itf> Node(const char* name) const;
    // The call's object (attribute obj) as interface Itf; null object or missing
    // interface is a runner error, as a null dereference would be in another binding.
    template <class Itf>
    ZELVar<Itf> Obj() const;
    const Value& ObjValue() const;

    // Stores the result in the variable named by attribute var, if there is one.
    void Result(const Value& value) const;
    template <class Itf>
    void ResultObject(const ZELVar<Itf>& handle) const
    {
        Result(Value::Object(handle));
    }
    void ResultString(const ZELUnicodeString& s) const;

    // Throws the outcome of a failed operation: DOMExceptionRaised for a DOM
    // exception result, ToolkitFailed for any other failure.
    void Check(HRESULT hr) const;

private:
    Interpreter& in_;
    const DescElement& e_;
};

// Queries a value's object for an interface; empty when it has none.
template <class Itf>
ZELVar<Itf> Query(const Value& value)
{
    ZELVar<Itf> face;
    if (value.kind == Value::Kind::Object && value.object) face.__CastTo(value.object.GetPointer());
    return face;
}

template <class Itf>
ZELVar<Itf> CallSite::Obj() const
{
    const Value& object = ObjValue();
    if (object.kind != Value::Kind::Object)
        throw RunnerError{"<" + e_.name + ">: object '" + *e_.Attribute("obj") + "' is " + object.Describe()};
    ZELVar<Itf> face = Query<Itf>(object);
    if (!face)
        throw RunnerError{"<" + e_.name + ">: object '" + *e_.Attribute("obj") + "' does not offer " +
                          Itf::InterfaceName()};
    return face;
}

template <class Itf>
ZELVar<Itf> CallSite::Node(const char* name) const
{
    Value v = Arg(name);
    if (v.IsNullLike()) return ZELVar<Itf>();
    ZELVar<Itf> face = Query<Itf>(v);
    if (!face)
        throw RunnerError{"<" + e_.name + ">: argument " + name + " (" + v.Describe() + ") does not offer " +
                          Itf::InterfaceName()};
    return face;
}

// Runs the DOM call that `element` names. Returns false when the name is no DOM call
// the runner knows.
bool DispatchDOMCall(Interpreter& interpreter, const DescElement& element);

class Interpreter {
public:
    explicit Interpreter(const ConformanceSetup& setup) : setup_(setup) {}
    ~Interpreter();

    TestOutcome Run(const DescElement& test);

    // Values of attributes: a quoted string, true, false, null, an integer, or the
    // name of a variable.
    Value Evaluate(const std::string& literalOrName) const;
    Value& Variable(const std::string& name);
    bool HasVariable(const std::string& name) const { return vars_.count(name) != 0; }
    void Assign(const std::string& name, const Value& value);

    ZELIDOMImplementation_var Implementation();

private:
    struct Var {
        std::string type;
        Value value;
    };

    void Declare(const DescElement& var);
    void CheckRequirements(const DescElement& test);
    void Execute(const DescElement& statement);
    void ExecuteBlock(const std::vector<DescElement>& statements, size_t from = 0);
    bool Condition(const DescElement& condition);
    void Load(const DescElement& load);
    void Assertion(const DescElement& assertion);
    void AssertDOMException(const DescElement& assertion);
    void Try(const DescElement& block);
    void ForEach(const DescElement& loop);
    void Arithmetic(const DescElement& statement);
    bool Equal(const Value& actual, const Value& expected, bool ignoreCase) const;
    bool IgnoreCase(const DescElement& e) const;
    bool InstanceOf(const Value& value, const std::string& type) const;
    bool HasFeature(const DescElement& e);
    int64_t Size(const Value& collection, const std::string& what);
    std::string AssertURI(const DescElement& e);

    const ConformanceSetup& setup_;
    std::map<std::string, Var> vars_;
    std::map<std::string, std::string> attributes_;  // implementation attributes in force
    ZELListValZELUnicodeString optionNames_, optionValues_;  // what every load asks the builder
    ZELIDOMImplementation_var implementation_;
    int assertions_ = 0;
};
