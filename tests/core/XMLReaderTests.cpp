/*
 * Checks an XML reader from single tags up to whole documents, on well-formed and on broken input.
 * ReadTag cuts the text of a tag out of the stream, ParseTagText splits it into name and
 * attributes, and ReadElement and ReadDocument build trees from them. Read runs a whole document
 * from a string, and Describe turns the resulting trees into one line, so that most reading tests
 * are tables of input and expected text. Several rows fix how the reader treats malformed input
 * rather than what XML prescribes, and existing documents may depend on that.
 */
#include "core/GKRXStream.h"
#include "core/GUtils.h"
#include "core/GXMLReader.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Collects the trace output for as long as it lives. The trace code holds a plain pointer to
// fText, so the destructor must detach it before the stream goes. There is one capture for the
// process: a second one inside the first would replace it and leave none when it ends.
class StCaptureTrace {
public:
    StCaptureTrace() { SetTraceCapture(&fText); }
    ~StCaptureTrace() { SetTraceCapture(nullptr); }
    std::wstring Text() const { return fText.str(); }
    bool Holds(const std::wstring& part) const { return Text().find(part) != std::wstring::npos; }

private:
    std::wostringstream fText;
};

// The elements count even when ok is false, as a document that fails later keeps what was read
// before.
struct SRead {
    bool ok = false;
    GXMLElementList elements;
};

SRead Read(const std::wstring& text) {
    std::wistringstream in(text);
    SRead read;
    read.ok = ReadDocument(&in, &read.elements);
    return read;
}

// Cuts each character down to a char, which is good enough for the ASCII of failure messages.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// "name[attr=value,...](text){children}" for comparing whole trees in one line.
std::wstring Describe(const GXMLElement& element) {
    std::wstring out = element.GetName();
    if (!element.GetAttributes().empty()) {
        out += L"[";
        for (const auto& attribute : element.GetAttributes())
            out += attribute.first + L"=" + attribute.second + L",";
        // Replaces the last comma: "[a=1," becomes "[a=1]". The children's last blank turns into
        // '}' in the same way.
        out.back() = L']';
    }
    if (!element.GetText().empty())
        out += L"(" + element.GetText() + L")";
    if (!element.GetChildren().empty()) {
        out += L"{";
        for (const auto& child : element.GetChildren())
            out += Describe(*child) + L" ";
        out.back() = L'}';
    }
    return out;
}

std::wstring Describe(const GXMLElementList& elements) {
    std::wstring out;
    for (const auto& element : elements)
        out += (out.empty() ? L"" : L" | ") + Describe(*element);
    return out;
}

} // namespace

TEST(XMLReaderTest, DocumentsReadToTrees) {
    // Text without a single element fails, blank or not. A failure further on does not undo what
    // came before: "<r />junk" returns false and still gives r. A document may have several top
    // elements, and the declaration counts as one.
    const struct {
        const wchar_t* text;
        bool ok;
        const wchar_t* tree;
    } cases[] = {
        {L"", false, L""},
        {L"   \n", false, L""},
        {L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<menus>\n  <menu name=\"File\"/>\n</menus>\n", true,
         L"?xml[version=1.0,encoding=UTF-8] | menus{menu[name=File]}"},
        // a '/' straight after the name stays in it; with a blank before it the name is plain
        {L"<r><item/><item /><x a=\"1\"/></r>", true, L"r{item/ item x[a=1]}"},
        // comments where an element, a child or the closing tag is due are passed over
        {L"<!-- head --><r><!-- a > b --><c /><!-- tail --></r>", true, L"r{c}"},
        {L"<r>\n  Celsius &amp; &#176;  <c>x</c></r>", true, L"r(Celsius &amp; &#176;  ){c(x)}"},
        // a '<' that starts no tag belongs to the text
        {L"<r>a < b <= c<d /></r>", true, L"r(a < b <= c){d}"},
        {L"<r a=\"1\"></r><s />", true, L"r[a=1] | s"},
        {L"<a><b><c /></b><b/></a>", true, L"a{b{c} b/}"},
        // text after a child ends the parent's children; the word traced with it is consumed
        {L"<r><c />stray</r>", true, L"r{c}"},
        // a closing tag out of place reads as an element named after it
        {L"<r><c />stray </r>", true, L"r{c} | /r"},
        // a start tag cut by the end of input
        {L"<r><c a=\"1", true, L"r"},
        {L"<r", false, L""},
        {L"text", false, L""},
        {L"<r />junk", false, L"r"},
        // an unfinished declaration swallows the rest
        {L"<?xml version=\"1.0\"><r/>", false, L""},
    };
    for (const auto& c : cases) {
        const SRead read = Read(c.text);
        EXPECT_EQ(c.ok, read.ok) << Narrow(c.text);
        // Compared on failure too, since the partial tree is part of the behaviour.
        EXPECT_EQ(c.tree, Describe(read.elements)) << Narrow(c.text);
    }
}

TEST(XMLReaderTest, DeclarationClosesItself) {
    std::wstring name;
    std::vector<GXMLAttribute> attributes;
    bool selfClosing = false;
    // The text is what stands between '<' and '>'. The '?' at the end works like a '/', so the
    // declaration has no children and the root follows it as a sibling.
    EXPECT_TRUE(ParseTagText(L"?xml version=\"1.0\"?", name, attributes, selfClosing));
    EXPECT_EQ(L"?xml", name);
    EXPECT_TRUE(selfClosing);
    ASSERT_EQ(1u, attributes.size());
    EXPECT_EQ(GXMLAttribute(L"version", L"1.0"), attributes[0]);
}

TEST(XMLReaderTest, AttributesSplitAsWritten) {
    // In "e a=1 b=" with a quoted 2, a gets an empty value, then 1 is taken for a name without '='
    // and so takes the value meant for b, and b vanishes. A numeric entity such as &#34; is
    // decoded, while &amp; and &lt; stay as written. A backslash keeps a quote from closing the
    // value but remains in it.
    const struct {
        const wchar_t* tag;
        bool ok;
        const wchar_t* attributes;
        bool selfClosing;
    } cases[] = {
        {L"e a=\"1\" b = \"two words\"", true, L"a=1,b=two words,", false},
        {L"e a=\"&#34;q&#34;\" b=\"&amp;&lt;\"", true, L"a=\"q\",b=&amp;&lt;,", false},
        // without quotes: an empty value, and the value's text becomes the next name
        {L"e a=1 b=\"2\"", true, L"a=,1=2,", false},
        // a name without '=' takes the next attribute's value; at the end it gets an empty one
        {L"e flag b=\"2\"", true, L"flag=2,", false},
        {L"e flag", true, L"flag=,", false},
        {L"e a=\"x\\\"y\"", true, L"a=x\\\"y,", false},
        {L"e a=\"open", true, L"a=open,", false},
        {L"e a=\"", false, L"", false},
        {L"e a=\"1\" /", true, L"a=1,", true},
        {L"e a=\"1\"/", true, L"a=1,", true},
        {L"e a=\"1\" a=\"2\"", true, L"a=1,a=2,", false},
        {L" e", false, L"e=,", false},
        {L"", false, L"", false},
    };
    for (const auto& c : cases) {
        std::wstring name;
        std::vector<GXMLAttribute> attributes;
        bool selfClosing = false;
        EXPECT_EQ(c.ok, ParseTagText(c.tag, name, attributes, selfClosing)) << Narrow(c.tag);
        std::wstring text;
        for (const auto& attribute : attributes)
            text += attribute.first + L"=" + attribute.second + L",";
        // Compared after a failure as well: for " e" the name is empty, which fails, yet e is
        // still listed as an attribute.
        EXPECT_EQ(c.attributes, text) << Narrow(c.tag);
        EXPECT_EQ(c.selfClosing, selfClosing) << Narrow(c.tag);
    }
}

TEST(XMLReaderTest, TagsEndOutsideQuotes) {
    // A '>' within quotes does not end the tag, and neither does one after a quote with a
    // backslash before it. Comments in front of a tag are skipped. When the input ends early the
    // tag holds what was read up to there.
    const struct {
        const wchar_t* text;
        bool ok;
        const wchar_t* tag;
    } cases[] = {
        {L"  <a b=\"x>y\">rest", true, L"a b=\"x>y\""},
        {L"<a b=\"x\\\">y\">", true, L"a b=\"x\\\">y\""},
        {L"<?xml a=\"1\"?>", true, L"?xml a=\"1\"?"},
        {L"<!-- c --><b>", true, L"b"},
        {L"x<a>", false, L""},
        {L"<a b=\"", false, L"a b=\""},
        {L"<!-- open", false, L"!-- open"},
    };
    for (const auto& c : cases) {
        std::wistringstream in(c.text);
        std::wstring tag;
        EXPECT_EQ(c.ok, ReadTag(&in, &tag)) << Narrow(c.text);
        EXPECT_EQ(c.tag, tag) << Narrow(c.text);
    }
    std::wistringstream in(L"x<a>");
    std::wstring tag;
    ReadTag(&in, &tag);
    EXPECT_EQ(L'x', in.peek()) << "text where a tag is due stays unread";
}

TEST(XMLReaderTest, FailuresAreTracedNotAsserted) {
    const struct {
        const wchar_t* text;
        const wchar_t* tree;
        const wchar_t* trace;
    } cases[] = {
        {L"<r><c />stray words</r>", L"r{c}", L"ReadTag() failed!  Next string:\nGXMLReader ReadElement("},
        {L"<r><c />", L"r{c}", L"end of file detected"},
        // the element ends at a closing tag that names another; the rest of that tag fails as a tag
        {L"<r><c></d></c></r>", L"r{c}", L"Closing tag </d> does not close <c>"},
        {L"<r><c /><!-- x --></d>", L"r{c}", L"Closing tag </d> does not close <r>"},
    };
    for (const auto& c : cases) {
        // Counts assertions during the read. Bad input is to be reported in the trace only;
        // assertions are for wrong calls, as in MissingArgumentsFail.
        StRecordAssertions assertions;
        StCaptureTrace trace;
        const SRead read = Read(c.text);
        EXPECT_EQ(c.tree, Describe(read.elements)) << Narrow(c.text);
        EXPECT_TRUE(trace.Holds(c.trace)) << Narrow(trace.Text());
        EXPECT_EQ(0u, assertions.Count()) << Narrow(c.text);
    }
    // Set up only after the loop, whose own captures have ended by then.
    StCaptureTrace trace;
    Read(L"<r>text after</r> word");
    // What stands between "ReadElement(" and the closing bracket is left open by both checks, so
    // it may change freely.
    EXPECT_TRUE(trace.Holds(L"Next string:\nGXMLReader ReadElement(")) << Narrow(trace.Text());
    EXPECT_TRUE(trace.Holds(L") : word\n")) << Narrow(trace.Text());
}

TEST(XMLReaderTest, ValuesConvert) {
    // Integers take their base from the prefix, reals do not: "010" is 8 as an integer and 10 as a
    // real, and "0x1" is 1 and 0. Both stop at the first character that does not fit, so
    // "-3.75e2x" gives -3 and -375. Integers out of range are held at the limits. A boolean is
    // true when the integer is not 0, which makes "true" false.
    const struct {
        const wchar_t* value;
        int32_t integer;
        bool boolean;
        double real;
    } cases[] = {
        {L"", 0, false, 0},
        {L"12", 12, true, 12},
        {L"010", 8, true, 10},
        {L"0x1", 1, true, 0},
        {L"0", 0, false, 0},
        {L"true", 0, false, 0},
        {L"  -3.75e2x", -3, true, -375},
        {L"+7", 7, true, 7},
        {L"0x7FFFFFFFF", INT32_MAX, true, 0},
        {L"-99999999999", INT32_MIN, true, -99999999999.0},
        {L"1,5", 1, true, 1},
    };
    for (const auto& c : cases) {
        GXMLElement element(L"e");
        element.SetAttribute(L"v", std::wstring(c.value));
        // The same text goes in as an attribute and as the element's text, and both ways of
        // reading must agree.
        element.SetText(c.value);
        // The start values differ from the expected ones in every row, so a getter that returns
        // true without writing fails.
        int32_t integer = -1;
        bool boolean = !c.boolean;
        double real = -1;
        EXPECT_TRUE(element.GetAttributeIntValue(L"v", integer));
        EXPECT_TRUE(element.GetAttributeBoolValue(L"v", boolean));
        EXPECT_TRUE(element.GetAttributeRealValue(L"v", real));
        EXPECT_EQ(c.integer, integer) << Narrow(c.value);
        EXPECT_EQ(c.boolean, boolean) << Narrow(c.value);
        EXPECT_DOUBLE_EQ(c.real, real) << Narrow(c.value);
        EXPECT_EQ(c.integer, element.GetIntValue()) << Narrow(c.value);
        EXPECT_EQ(c.boolean, element.GetBoolValue()) << Narrow(c.value);
        EXPECT_DOUBLE_EQ(c.real, element.GetRealValue()) << Narrow(c.value);
    }
}

TEST(XMLReaderTest, GettersFindTheFirstAndLeaveMissesAlone) {
    const SRead read = Read(L"<r k=\"1\" k=\"2\"><c n=\"a\"/><d/><c n=\"b\"/></r>");
    ASSERT_EQ(1u, read.elements.size());
    // The tree belongs to read.elements, so root is valid only while read lives.
    const GXMLElement& root = *read.elements[0];
    int32_t value = 0;
    EXPECT_TRUE(root.GetAttributeIntValue(L"k", value));
    // Of two attributes with the same name the first one answers.
    EXPECT_EQ(1, value);
    value = 42;
    std::wstring text = L"kept";
    double real = 4.5;
    bool flag = true;
    // Names must match exactly, in case and in blanks. A miss leaves the variable as it was, so a
    // caller can put a default in it beforehand.
    EXPECT_FALSE(root.GetAttributeIntValue(L"K", value));
    EXPECT_FALSE(root.GetAttributeValue(L"k ", text));
    EXPECT_FALSE(root.GetAttributeRealValue(L"x", real));
    EXPECT_FALSE(root.GetAttributeBoolValue(L"x", flag));
    EXPECT_EQ(42, value);
    EXPECT_EQ(L"kept", text);
    EXPECT_EQ(4.5, real);
    EXPECT_TRUE(flag);

    // The index starts at 0 and counts only children of that name: the second c is the third
    // child, but has index 1.
    ASSERT_NE(nullptr, root.GetChildElement(L"c", 1));
    EXPECT_TRUE(root.GetChildElement(L"c", 1)->GetAttributeValue(L"n", text));
    EXPECT_EQ(L"b", text);
    EXPECT_EQ(nullptr, root.GetChildElement(L"c", 2));
    EXPECT_EQ(nullptr, root.GetChildElement(L"C"));
}

TEST(XMLReaderTest, SettersReadBackThroughTheGetters) {
    GXMLElement element(L"e");
    element.SetAttribute(L"text", L"a b");
    element.SetAttribute(L"flag", true);
    element.SetAttribute(L"count", int32_t(-17));
    element.SetAttribute(L"real", 1234567.891);
    element.SetAttribute(L"count", int32_t(0x7FFFFFFF)); // replaces the first of that name
    std::wstring text;
    bool flag = false;
    int32_t count = 0;
    double real = 0;
    EXPECT_TRUE(element.GetAttributeValue(L"text", text) && text == L"a b");
    EXPECT_TRUE(element.GetAttributeBoolValue(L"flag", flag) && flag);
    EXPECT_TRUE(element.GetAttributeIntValue(L"count", count));
    EXPECT_EQ(INT32_MAX, count);
    EXPECT_TRUE(element.GetAttributeRealValue(L"real", real));
    // 1234567.891 is stored as 1.23457e+06 and comes back as 1234570. A real that needs more
    // digits should not go through this setter.
    EXPECT_EQ(1.23457e6, real) << "six significant digits";
    // Five calls, four attributes: the second count took the place of the first.
    EXPECT_EQ(4u, element.GetAttributes().size());
    element.GetAttributeValue(L"flag", text);
    // Stored as a number, since the getter would read the word "true" as false.
    EXPECT_EQ(L"1", text);

    element.SetText(false);
    EXPECT_EQ(L"0", element.GetText());
    element.SetText(0.1);
    EXPECT_EQ(L"0.1", element.GetText());
    element.SetText(int32_t(-5));
    EXPECT_EQ(-5, element.GetIntValue());

    // The element takes ownership of the child and gives back a plain pointer, which is good only
    // as long as the element keeps the child.
    GXMLElement* child = element.AddChild(std::make_unique<GXMLElement>(L"c"));
    EXPECT_EQ(child, element.GetChildElement(L"c"));
}

TEST(XMLReaderTest, DeepNestingNeitherRecursesNorLoses) {
    // A reader that called itself for every level would need 50000 nested calls and could run out
    // of stack. The same goes for the destruction of the tree when read goes out of scope at the
    // end of the test.
    const int depth = 50000;
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<n>";
    for (int i = 0; i < depth; ++i)
        text += L"</n>";
    SRead read = Read(text);
    ASSERT_TRUE(read.ok);
    int levels = 0;
    // Walks down in a loop, because Describe calls itself for each level.
    for (const GXMLElement* element = read.elements[0].get(); element;
         element = element->GetChildElement(L"n"))
        ++levels;
    EXPECT_EQ(depth, levels);
}

TEST(XMLReaderTest, ReadsAResourceFileThroughTheDocumentStream) {
    const std::string folder = MakeTestFolder("xml_reader");
    // C2 B0 is the degree sign in UTF-8. The literal is split after it because a hex escape takes
    // in all hex digits that follow, and the C would become part of it.
    const std::string path = WriteTestFile(folder + "/Units.xml", "<?xml version=\"1.0\"?>\n<units>\n"
                                                                  "  <unit name=\"\xC2\xB0"
                                                                  "C\" factor=\"1.8\" offset=\"32\"/>\n"
                                                                  "</units>\n");
    GKRXStream stream;
    ASSERT_TRUE(stream.Open(std::wstring(path.begin(), path.end()), std::ios::in));
    GXMLElementList elements;
    // An element left in the list from before must be gone after reading; otherwise the count
    // below would be 3.
    elements.push_back(std::make_unique<GXMLElement>(L"stale"));
    ASSERT_TRUE(ReadDocument(&stream, &elements));
    ASSERT_EQ(2u, elements.size());
    // Index 0 holds the declaration, index 1 the root.
    const GXMLElement* unit = elements[1]->GetChildElement(L"unit");
    ASSERT_NE(nullptr, unit);
    std::wstring name;
    double factor = 0;
    EXPECT_TRUE(unit->GetAttributeValue(L"name", name));
    // The two bytes have become one character, so the stream decoded the file before the reader
    // saw it.
    EXPECT_EQ(L"\u00B0C", name);
    EXPECT_TRUE(unit->GetAttributeRealValue(L"factor", factor));
    EXPECT_EQ(1.8, factor);
}

TEST(XMLReaderTest, MissingArgumentsFail) {
    StRecordAssertions assertions;
    std::wistringstream in(L"<a />");
    GXMLElementList list;
    GXMLElement element;
    std::wstring tag;
    EXPECT_FALSE(ReadDocument(nullptr, &list));
    EXPECT_FALSE(ReadDocument(&in, nullptr));
    EXPECT_FALSE(ReadElement(&in, nullptr));
    EXPECT_FALSE(ReadTag(&in, nullptr));
    EXPECT_FALSE(PeekForClosingTag(nullptr, L"a"));
    // One assertion for each call with a null argument.
    EXPECT_EQ(5u, assertions.Count());
    // The stream went through three of the failed calls and is still at its start, so the
    // arguments are checked before anything is read.
    EXPECT_TRUE(ReadElement(&in, &element));
    EXPECT_EQ(L"a", element.GetName());
}
