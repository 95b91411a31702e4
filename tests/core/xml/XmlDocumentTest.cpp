/*
 * Tests how a document gathers several XML texts or files into one tree, how it builds a tree from
 * an indented text outline, and how single attributes are read straight from a reply text. Trees
 * are compared as short outline strings, so one line shows tags, names and nesting. The two ways
 * in differ on failure: adding a text or file that cannot be used still adds an element, whereas
 * an outline file that cannot be read leaves the document as it was.
 */
#include "core/xml/XmlDocument.h"

#include "core/files/AtomicWrite.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tag and "name" attribute of each element, children in brackets.
std::string Outline(const XmlElement& e) {
    std::string out = e.m_tag;
    const std::string name = e.attribute("name");
    if (!name.empty())
        out += ":" + name;
    if (!e.m_children.empty()) {
        out += "[";
        for (std::size_t i = 0; i < e.m_children.size(); ++i)
            out += (i ? " " : "") + Outline(*e.m_children[i]);
        out += "]";
    }
    return out;
}

// Each test writes into a folder of its own: the cases run in parallel processes.
class XmlDocumentFiles : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = m_dir.path() + "/" + name;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(WriteFileAtomically(path, text));
        return path;
    }

private:
    kvtest::TempDir m_dir;
};

TEST(XmlDocumentJoin, OneTextIsTheRoot) {
    XmlDocument doc;
    EXPECT_TRUE(doc.addString("<x name='a'><y/></x>"));
    EXPECT_EQ(Outline(*doc.m_root), "x:a[y]");
}

TEST(XmlDocumentJoin, TwoTextsGoUnderANewRoot) {
    XmlDocument doc;
    doc.addString("<x/>");
    doc.addString("<y/>");
    // The second text brings in the new root and moves the first below it; the third must join
    // that root and not wrap it again.
    doc.addString("<z/>");
    EXPECT_EQ(Outline(*doc.m_root), "root[x y z]");
    // The first element had no parent while it was the root itself, so its link has to be set when
    // it moves.
    for (const auto& child : doc.m_root->m_children)
        EXPECT_EQ(child->m_parent, doc.m_root.get());
}

TEST(XmlDocumentJoin, AFirstTextNamedRootKeepsItsPlace) {
    XmlDocument doc;
    // A first element already tagged "root" is taken as the common root and not wrapped in
    // another.
    doc.addString("<root/>");
    doc.addString("<y/>");
    EXPECT_EQ(Outline(*doc.m_root), "root[y]");
}

TEST(XmlDocumentJoin, AMalformedTextIsReportedAndStillAdded) {
    XmlDocument doc;
    doc.addString("<x/>");
    std::string error;
    // <y> is complete when the cut-off <z is met, so it joins the tree although the call returns
    // false.
    EXPECT_FALSE(doc.addString("<y><z", &error));
    EXPECT_NE(error.find("unterminated tag"), std::string::npos) << error;
    EXPECT_EQ(Outline(*doc.m_root), "root[x y]");
}

TEST_F(XmlDocumentFiles, AddFileReadsTheWholeFile) {
    XmlDocument doc;
    EXPECT_TRUE(doc.addFile(write("add.xml", "<?xml version='1.0'?>\n<x name='a'/>\n")));
    EXPECT_EQ(Outline(*doc.m_root), "x:a");
}

TEST_F(XmlDocumentFiles, AnUnreadableFileAddsAnElementWithoutTag) {
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.addFile(testing::TempDir() + "no/such/file.xml", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    ASSERT_NE(doc.m_root, nullptr);
    // The failed file still leaves an element, with an empty tag, and being the first it becomes
    // the root.
    EXPECT_EQ(doc.m_root->m_tag, "");
    EXPECT_FALSE(doc.addFile(testing::TempDir())); // a directory
    // The second failure puts both empty elements under a new root, where nonEmptyChildren counts
    // neither.
    EXPECT_EQ(doc.m_root->m_tag, "root");
    EXPECT_EQ(doc.m_root->nonEmptyChildren(), 0);
}

struct OutlineCase {
    const char* name;
    const char* text;
    const char* tree;
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class XmlTextTree : public XmlDocumentFiles, public testing::WithParamInterface<OutlineCase> {};

TEST_P(XmlTextTree, BuildsNodesFromTheIndentedOutline) {
    XmlDocument doc;
    // Something for the outline to replace: no trace of it may remain in the result.
    doc.addString("<old/>");
    EXPECT_TRUE(doc.fromTextFile(write("outline.txt", GetParam().text)));
    EXPECT_EQ(Outline(*doc.m_root), GetParam().tree);
}

// A name in brackets opens a level by itself and "}" closes it; a plain name opens none. So "}"
// after "[[A]]" leads back to the top level, while after a plain "A" it ends the reading and B is
// lost. Brackets are stripped at the ends but kept inside, as in "x]y", and both kinds of quote
// turn into backticks.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTextTree,
    testing::Values(
        OutlineCase{"Nested", "[A]\n{\n  [B]\n  {\n  }\n  C\n}\n", "root[node:A[node:B node:C]]"},
        OutlineCase{"MissingFinalBrace", "[A]\n{\n\tB\n", "root[node:A[node:B]]"},
        OutlineCase{"TopLevelBraceEndsReading", "A\n}\nB\n", "root[node:A]"},
        OutlineCase{"EmptyFile", "", "root"},
        OutlineCase{"BracketsAndQuotes", "[[A]]\n}\n[x]y]\n}\nsay \"it's\"\n",
                    "root[node:A node:x]y node:say `it`s`]"},
        OutlineCase{"NamesAreNotMarkup", "a<b>&amp;\r\n", "root[node:a<b>&amp;]"},
        OutlineCase{"CarriageReturnsAndBlankLines", "\r\n  A  \r\n\r\n", "root[node:A]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlDocumentFiles, TextTreeCutsLongLinesInto1023BytePieces) {
    XmlDocument doc;
    // The 1023 letters fill one piece, and the remaining "bc" becomes a node of its own beside it.
    EXPECT_TRUE(doc.fromTextFile(write("long.txt", std::string(1023, 'a') + "bc\n")));
    EXPECT_EQ(Outline(*doc.m_root), "root[node:" + std::string(1023, 'a') + " node:bc]");
}

TEST_F(XmlDocumentFiles, TextTreeThatCannotBeReadLeavesTheDocumentAlone) {
    XmlDocument doc;
    doc.addString("<old/>");
    EXPECT_FALSE(doc.fromTextFile(testing::TempDir() + "no/such/outline.txt"));
    // A directory fails like a missing file.
    EXPECT_FALSE(doc.fromTextFile(testing::TempDir()));
    EXPECT_EQ(Outline(*doc.m_root), "old");
}

TEST_F(XmlDocumentFiles, TextTreeNestedTooDeeplyStopsAtTheBound) {
    std::string text;
    // No line closes a level, so each one lies a step deeper than the last, 1000 in all.
    for (int i = 0; i < 1000; ++i)
        text += "[n]\n";
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.fromTextFile(write("deep.txt", text), &error));
    EXPECT_NE(error.find("too deeply"), std::string::npos);
    int depth = 0;
    // Follows the first child at each level, counting from the root element, which is itself level
    // 0.
    for (const XmlElement* p = doc.m_root.get(); !p->m_children.empty();
         p = p->m_children.front().get())
        ++depth;
    EXPECT_EQ(depth, XmlElement::kMaxDepth + 1);
}

TEST_F(XmlDocumentFiles, TextTreeNodesSideBySideBeyondTheNestingBoundAllLoad) {
    const int count = 2 * XmlElement::kMaxDepth;
    std::string text;
    // Each node closes its level again, so the depth stays small while the number of nodes passes
    // the bound.
    for (int i = 0; i < count; ++i)
        text += "[n]\n{\n}\n";
    XmlDocument doc;
    std::string error;
    EXPECT_TRUE(doc.fromTextFile(write("wide.txt", text), &error)) << error;
    EXPECT_EQ(doc.m_root->m_children.size(), std::size_t(count));
}

// The same reply is read once as text and once as a number.
struct ReplyCase {
    const char* name;
    const char* reply;
    const char* version;
    int number;
};

class XmlReadReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(XmlReadReply, ReadsAnAttributeOfTheRootElement) {
    EXPECT_EQ(XmlReadString(GetParam().reply, "version"), GetParam().version);
    EXPECT_EQ(XmlReadInt(GetParam().reply, "version"), GetParam().number);
}

// "1.2.0" is not wholly a number and reads as 0. The attribute is taken from the root alone, so
// neither the version on the child nor a <version> element counts. A reply that is empty or no XML
// gives the same answers as a missing attribute.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReadReply,
    testing::Values(
        ReplyCase{"Attribute", "<?xml version='1.0'?><update version=\"120\"/>", "120", 120},
        ReplyCase{"DottedVersion", "<update version='1.2.0'><x version='9'/></update>", "1.2.0", 0},
        ReplyCase{"OnlyAsText", "<update><version>120</version></update>", "", 0},
        ReplyCase{"Empty", "", "", 0}, ReplyCase{"Garbage", "HTTP/1.1 502 Bad Gateway", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
