/*
 * Tests the XML element: parsing, reading attributes as text, number or character, searching, and
 * printing. A parse fills the element it is called on and hangs the rest of the tree below it,
 * keeping what was built even when it reports an error. The tests turn trees into short strings
 * and compare those. The text of an element is kept as an attribute named ".", which is why it
 * turns up among the attributes throughout. Parser and printer are checked against each other by
 * reading printed text back in.
 */
#include "core/xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A compact picture of a tree: tag(name=value ...)[child child], attributes in the order of
// kNames; names the element does not have are left out.
const std::vector<std::string> kNames = {".", "a", "a ", "b", "q", "x", "y"};

std::string Describe(const XmlElement& e) {
    std::string out = e.m_tag + "(";
    bool first = true;
    // An attribute whose name is missing from kNames does not show in the result, so a new case
    // with another name has to extend that list.
    for (const std::string& name : kNames) {
        // intAttribute_if serves as the test for presence: it is true for an attribute that
        // exists, even if its value is no number. attribute() could not tell a missing one from an
        // empty one.
        int unused = 0;
        if (!e.intAttribute_if(name, unused))
            continue;
        out += (first ? "" : " ") + name + "=" + e.attribute(name);
        first = false;
    }
    out += ")";
    if (!e.m_children.empty()) {
        out += "[";
        for (std::size_t i = 0; i < e.m_children.size(); ++i)
            out += (i ? " " : "") + Describe(*e.m_children[i]);
        out += "]";
    }
    return out;
}

// Each child must point back at the very element that holds it, at all levels below e.
bool ParentLinksHold(const XmlElement& e) {
    for (const auto& child : e.m_children)
        if (child->m_parent != &e || !ParentLinksHold(*child))
            return false;
    return true;
}

// A text and the form Describe gives its tree; name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct ParseCase {
    const char* name;
    const char* text;
    const char* tree;
};

class XmlParse : public testing::TestWithParam<ParseCase> {};

TEST_P(XmlParse, BuildsTheTreeOfAWellFormedText) {
    XmlElement e;
    std::string error;
    EXPECT_TRUE(e.fromString(GetParam().text, &error)) << error;
    EXPECT_EQ(Describe(e), GetParam().tree);
    // The element parsed into is the top of the tree, so it has no parent.
    EXPECT_EQ(e.m_parent, nullptr);
    EXPECT_TRUE(ParentLinksHold(e));
}

// The parser has rules of its own that these cases hold fast. Text loses its leading white space
// but keeps the trailing, and text ahead of a child is dropped. A comment ends at its first ">",
// so the rest of it becomes text. A repeated attribute keeps its first value. "%%" stands for one
// "%", while &quot; is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParse,
    testing::Values(
        ParseCase{"QuotesAndText", R"(<e x='1' y="2">t</e>)", "e(.=t x=1 y=2)"},
        ParseCase{"TextKeepsTrailingSpace", "<e>  word  </e>", "e(.=word  )"},
        ParseCase{"TextAfterLastChildOnly", "<e>one<c/>two</e>", "e(.=two)[c()]"},
        ParseCase{"NoTextAfterLastChild", "<e>one<c/></e>", "e()[c()]"},
        ParseCase{"DeclarationAndCommentSkipped",
                  "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<r a=\"1\"/>", "r(a=1)"},
        ParseCase{"CommentEndsAtItsFirstGreaterThan", "<r><!-- a > b --></r>", "r(.=b -->)"},
        ParseCase{"RepeatedAttributeKeepsFirst", "<e a='1' a='2'/>", "e(a=1)"},
        ParseCase{"SpaceBeforeEqualsBelongsToName", "<e a ='1'/>", "e(a =1)"},
        ParseCase{"EntitiesDecodedOnce", "<e a='&amp;lt;' b='&amp;amp;' q='&quot;'/>",
                  "e(a=&lt; b=&amp; q=&quot;)"},
        ParseCase{"EntitiesInText", "<e>1 &lt; 2 &amp;&amp; 50%%</e>", "e(.=1 < 2 && 50%)"},
        ParseCase{"LaterTopLevelElementsBecomeChildren", "<x/><y/>", "x()[y()]"},
        ParseCase{"Nesting", "<a>\n <b><c x='1'/></b>\n <d/>\n</a>", "a()[b()[c(x=1)] d()]"},
        ParseCase{"TagEndsAtFirstWhiteSpace", "<e\tx='1'\n y='2'/>", "e(x=1 y=2)"},
        ParseCase{"ClosingTagMayCarrySpace", "<e>t</e >", "e(.=t)"}),
    [](const auto& info) { return std::string(info.param.name); });

// error is a part of the expected message, and tree is what must survive of the text in the form
// Describe gives.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* error;
    const char* tree;
};

class XmlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(XmlMalformed, FailsClearlyAndKeepsWhatWasBuilt) {
    XmlElement e;
    std::string error;
    EXPECT_FALSE(e.fromString(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(Describe(e), GetParam().tree);
}

// A tag cut off by the end of the text adds no element: in <a><b x="1 the second tag starts at
// byte 3, and just a() remains. Attributes read before the bad spot are kept, as x=1 is in several
// cases. With b=1 x='2' the value is taken from the next quoted text, so b gets 2. An entity that
// never ends stays in the value as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlMalformed,
    testing::Values(
        MalformedCase{"Empty", "", "no element", "()"},
        MalformedCase{"OnlyText", "just words", "no element", "()"},
        MalformedCase{"LoneLessThan", "<", "unterminated tag at byte 0", "()"},
        MalformedCase{"TruncatedFirstTag", "<a x='1'", "unterminated tag", "()"},
        MalformedCase{"TruncatedChildTag", "<a><b x=\"1", "unterminated tag at byte 3", "a()"},
        MalformedCase{"TruncatedAfterChild", "<a><b/>", "<a> is not closed", "a()[b()]"},
        MalformedCase{"UnclosedChild", "<a><b>", "<b> is not closed", "a()[b()]"},
        MalformedCase{"NameWithoutEquals", "<e x='1' b/>", "malformed attributes", "e(x=1)"},
        MalformedCase{"EqualsAtEnd", "<e x='1' b=/>", "malformed attributes", "e(x=1)"},
        MalformedCase{"UnquotedValue", "<e b=1 x='2'/>", "malformed attributes", "e(b=2)"},
        MalformedCase{"UnclosedQuote", "<e x='1' b=\"2/>", "malformed attributes", "e(x=1)"},
        MalformedCase{"GreaterThanInValue", "<e x='1>2'/>", "malformed attributes", "e()"},
        MalformedCase{"BareAmpersand", "<e a='R&D'/>", "unterminated entity", "e(a=R&D)"},
        MalformedCase{"EntityWithoutSemicolon", "<e a='&amp'/>", "unterminated entity",
                      "e(a=&amp)"},
        MalformedCase{"UnterminatedEntityInText", "<e>1 &lt 2</e>", "unterminated entity",
                      "e(.=1 &lt 2)"},
        MalformedCase{"MismatchedClosingTag", "<a><b></a></b>", "does not match", "a()[b()]"},
        MalformedCase{"SurplusClosingTag", "<a></a></a>", "without a start tag", "a()"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlMalformedNesting, StopsAtTheDepthBoundWithoutExhaustingTheStack) {
    // Far more levels than a parser that recursed without a bound could be expected to survive.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    XmlElement e;
    std::string error;
    EXPECT_FALSE(e.fromString(text, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // e itself is level 0, so a chain of kMaxDepth + 1 elements counts as kMaxDepth.
    int depth = 0;
    for (const XmlElement* p = &e; !p->m_children.empty(); p = p->m_children.front().get())
        ++depth;
    EXPECT_EQ(depth, XmlElement::kMaxDepth);
}

// Elements <a> nested levels deep, each closed.
std::string NestedElements(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

TEST(XmlMalformedNesting, AcceptsTheDeepestAllowedTree) {
    // One more than kMaxDepth is still allowed, because the outermost element does not count as
    // nested.
    EXPECT_TRUE(XmlElement().fromString(NestedElements(XmlElement::kMaxDepth + 1)));
}

// The parse ends where the bound is passed: the closing tags and the element after it are not
// read into the tree, where they would close the elements kept and stand beside the first.
TEST(XmlMalformedNesting, ReadsNothingPastTheDepthBound) {
    // The <r> around it adds one level to the deepest allowed tree, so the innermost <a> is the
    // one that passes the bound.
    const std::string text = "<r>" + NestedElements(XmlElement::kMaxDepth + 1) + "<z/></r>";
    XmlElement e;
    std::string error;
    EXPECT_FALSE(e.fromString(text, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // Had the parse gone on, <z/> would stand here as a second child. The ASSERT also guards the
    // index on the next line.
    ASSERT_EQ(e.m_children.size(), 1u);
    EXPECT_EQ(e.m_children[0]->m_tag, "a");
}

// Elements side by side, more of them than the nesting bound, in each form a sibling takes.
TEST(XmlMalformedNesting, OnlyNestingCountsTowardTheBound) {
    const int count = 2 * XmlElement::kMaxDepth;
    // Each form leaves a level in a different way, by "/>" or by a closing tag, with or without a
    // child. A level not given back in one of them would add up over the siblings and pass the
    // bound.
    for (const char* sibling : {"<a/>", "<a></a>", "<a><b/></a>", "<a><b></b></a>"}) {
        std::string text = "<r>";
        for (int i = 0; i < count; ++i)
            text += sibling;
        text += "</r>";
        XmlElement e;
        std::string error;
        EXPECT_TRUE(e.fromString(text, &error)) << sibling << ": " << error;
        EXPECT_EQ(e.m_children.size(), std::size_t(count)) << sibling;
    }
}

TEST(XmlElementFromString, ResetsTheElementFirst) {
    XmlElement e("<a x='1'><b/></a>");
    // Tag, attribute and child of the earlier tree must all be gone, not merged with the new one.
    e.fromString("<c/>");
    EXPECT_EQ(Describe(e), "c()");
}

TEST(XmlElementSetTag, TagWithoutWhiteSpaceKeepsTheAttributes) {
    XmlElement e("<a x='1'/>");
    EXPECT_TRUE(e.setTagAndAttributes("b"));
    EXPECT_EQ(Describe(e), "b(x=1)");
    // White space after the tag means that attributes follow, and these replace the old ones: x is
    // gone, not joined by y.
    EXPECT_TRUE(e.setTagAndAttributes("c y='2'"));
    EXPECT_EQ(Describe(e), "c(y=2)");
}

TEST(XmlAttribute, EveryReadOfAnEscapedValueGivesTheSameText) {
    // One decoding turns &amp;amp; into &amp;. The value is read three times because a read that
    // decoded what is stored would give "&" the second time.
    const XmlElement e("<e a='&amp;amp;' t='&amp;lt;'>&amp;amp;</e>");
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(e.attribute("a"), "&amp;");
        EXPECT_EQ(e.attribute("t"), "&lt;");
        EXPECT_EQ(e.attribute("."), "&amp;");
    }
    EXPECT_EQ(e.charAttribute("a"), '&');
}

// One stored value and what each way of reading makes of it.
struct NumberCase {
    const char* value;
    int asInt;
    // This reading also takes hexadecimal after a small "0x", but no minus sign: "-12" gives 0.
    int asAuto;
    // First byte of the value, or a zero character if the value is empty.
    char asChar;
};

class XmlNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(XmlNumbers, ReadTheStoredValue) {
    const XmlElement e("<e v='" + std::string(GetParam().value) + "'/>");
    EXPECT_EQ(e.intAttribute("v"), GetParam().asInt);
    EXPECT_EQ(e.intAutoAttribute("v"), GetParam().asAuto);
    EXPECT_EQ(e.charAttribute("v"), GetParam().asChar);
    // No case expects 77, so the check that follows proves the target was written, even where the
    // result is 0.
    int value = 77;
    EXPECT_TRUE(e.intAttribute_if("v", value));
    EXPECT_EQ(value, GetParam().asInt);
}

// A plain number must be digits throughout, so "12a" is 0. Numbers beyond the range wrap at 32
// bits: 4294967295 becomes -1 and 4294967296 becomes 0. In hexadecimal a wrong digit counts as 0,
// so "0x1G" is 1 * 16 + 0 = 16. The lowest int is written as a difference because 2147483648 does
// not fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlNumbers,
    testing::Values(NumberCase{"-12", -12, 0, '-'}, NumberCase{"12", 12, 12, '1'},
                    NumberCase{"12a", 0, 0, '1'}, NumberCase{"", 0, 0, '\0'},
                    NumberCase{"-", 0, 0, '-'}, NumberCase{"0x1F", 0, 31, '0'},
                    NumberCase{"0x1f", 0, 31, '0'}, NumberCase{"0X1F", 0, 0, '0'},
                    NumberCase{"0x1G", 0, 16, '0'}, NumberCase{"0x", 0, 0, '0'},
                    NumberCase{"0xFFFFFFFF", 0, -1, '0'}, NumberCase{"4294967295", -1, -1, '4'},
                    NumberCase{"-2147483648", -2147483647 - 1, 0, '-'},
                    NumberCase{"4294967296", 0, 0, '4'}));

TEST(XmlAbsentAttribute, ReadsAsEmptyOrZeroAndLeavesTheTargetAlone) {
    const XmlElement e("<e/>");
    EXPECT_EQ(e.attribute("v"), "");
    EXPECT_EQ(e.intAttribute("v"), 0);
    EXPECT_EQ(e.intAutoAttribute("v"), 0);
    EXPECT_EQ(e.charAttribute("v"), '\0');
    int value = 77;
    // The return value is what sets a missing attribute apart from one that is present but reads
    // as 0.
    EXPECT_FALSE(e.intAttribute_if("v", value));
    EXPECT_EQ(value, 77);
}

// The three search terms of one findElement call and the element they should lead to.
struct FindCase {
    const char* name;
    const char* tag;
    const char* attribute;
    const char* value;
    const char* found; // attribute "x" of the element found, or nullptr for none
};

class XmlFind : public testing::TestWithParam<FindCase> {};

TEST_P(XmlFind, SearchesDepthFirstIgnoringAsciiCase) {
    // Every element carries its own x, which tells afterwards which one was found. Two elements
    // share the id beta: one nested in the first <p>, one beside it.
    const XmlElement root("<r x='root'>"
                          "<p id='Alpha' x='first'><p id='beta' x='nested'/></p>"
                          "<p id='beta' x='second'/>"
                          "<q id='\xC3\xA9t\xC3\xA9' x='accented'/>"
                          "<q x='no id'/>"
                          "</r>");
    const XmlElement* e = root.findElement(GetParam().tag, GetParam().attribute, GetParam().value);
    if (GetParam().found == nullptr) {
        EXPECT_EQ(e, nullptr);
    } else {
        // Ends the test here if nothing was found, since the next line follows the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->attribute("x"), GetParam().found);
    }
}

// The search starts with the element itself and enters a child before moving to the next one, so
// the nested beta comes before the second. Case is ignored for ASCII letters alone, so the bytes
// C3 89 do not match C3 A9. An empty value matches an element without the attribute, because a
// missing attribute reads as empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlFind,
    testing::Values(FindCase{"TheElementItself", "r", "x", "ROOT", "root"},
                    FindCase{"CapitalTagAndValue", "P", "id", "ALPHA", "first"},
                    FindCase{"PreOrderFindsNestedFirst", "p", "id", "beta", "nested"},
                    FindCase{"NonAsciiMustMatchExactly", "q", "id", "\xC3\xA9t\xC3\xA9",
                             "accented"},
                    FindCase{"NonAsciiOtherCaseFails", "q", "id", "\xC3\x89T\xC3\x89", nullptr},
                    FindCase{"EmptyValueFindsMissingAttribute", "q", "id", "", "no id"},
                    FindCase{"NoSuchTag", "z", "id", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlPrint, WritesIndentedXml) {
    // Attributes come out in order of name, x before y, whatever the order in the source, with two
    // tabs between them. A value containing double quotes is put in single quotes. Text is printed
    // after the children, where the parser expects it.
    const XmlElement e("<a y='2' x='1'><b q='say \"hi\"'/><c>t</c>tail</a>");
    EXPECT_EQ(e.toString(), "\n<a x=\"1\"\t\ty=\"2\">\n"
                            "\t<b q='say \"hi\"'/>\n"
                            "\t<c>t</c>\n"
                            "tail</a>\n");
    EXPECT_EQ(e.printAttributes(), "x=\"1\"\t\ty=\"2\"");
    // The argument is the depth to start from, one tab per level. An element with children begins
    // with a line break of its own, hence the blank line ahead of <b>.
    EXPECT_EQ(XmlElement("<a><b><c/></b></a>").print(1),
              "\n\t<a>\n\n\t\t<b>\n\t\t\t<c/>\n\t\t</b>\n"
              "\t</a>\n");
}

TEST(XmlPrint, ElementWithoutTagPrintsNothingAndIsNotCounted) {
    // A tag that begins with white space has an empty name. The element stays in the tree but
    // leaves no line in the output.
    const XmlElement e("<a>< x='1'/><b/></a>");
    ASSERT_EQ(e.m_children.size(), 2u);
    EXPECT_EQ(e.m_children[0]->print(0), "");
    EXPECT_EQ(e.nonEmptyChildren(), 1);
    EXPECT_EQ(e.toString(), "\n<a>\n\t<b/>\n</a>\n");
}

class XmlRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(XmlRoundTrip, PrintedTextReadsBackAsTheSameTree) {
    const XmlElement original(GetParam());
    const std::string printed = original.toString();
    XmlElement reread;
    std::string error;
    EXPECT_TRUE(reread.fromString(printed, &error)) << error << "\n" << printed;
    // Describe sees just the names in kNames; comparing the second printing with the first covers
    // the rest.
    EXPECT_EQ(Describe(reread), Describe(original)) << printed;
    EXPECT_EQ(reread.toString(), printed);
}

// The values hold what the printer has to escape or quote with care: ampersands, angle brackets,
// both kinds of quote, single and doubled percent signs, and outer white space in text. An
// attribute written as "." lands where the text is kept, so it has to survive as text.
INSTANTIATE_TEST_SUITE_P(Cases, XmlRoundTrip,
                         testing::Values("<a x='1' y=\"2\">t</a>",
                                         "<a x='&amp;amp; &lt;b&gt; 50%% 5%'/>",
                                         "<a q='\"quoted\"' x=\"it's\"/>", "<a>  padded text  </a>",
                                         "<a><b x='1'><c/></b>tail &amp;&lt;%%</a>",
                                         "<a .='text'/>", "<a x='&quot;'/>", "<a>\n\t<b/>\n</a>"));

} // namespace
