/*
 * Tests the file name under which a program's phrase is kept and the spelling that makes it plain
 * Latin. The name comes from the program's title and the folder from the application core, so
 * without a running core there is no path.
 */
#include "editor/controls/keyboard/PhraseFile.h"
#include "support/ui/UiTestApp.h"

#include "core/app/CoreApp.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

TEST(PhraseFile, NonLatinLettersAreSpelledInLatinOnes) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Letters may become several, as ß and Щ do, while a stray byte or a sign without a Latin
    // spelling becomes one underscore. Some literals are split because a hex escape takes in every
    // hex digit after it: the d of "diteur" would otherwise join \x89.
    for (const Case& c : {
             Case{"KV Editor", "KV Editor"},
             Case{"\xC3\x89"
                  "diteur Stra\xC3\x9F"
                  "e",
                  "Editeur Strasse"},                            // É, ß
             Case{"\xC5\x81\xC3\xB3\x64\xC5\xBA", "Lodz"},       // Łódź
             Case{"\xCE\x9B\xCF\x85\xCF\x81\xCE\xB1", "Lyra"},   // Λυρα
             Case{"\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87", "Klyuch"}, // Ключ
             Case{"\xD0\xA9\xD1\x91", "Shchyo"},                 // Щё
             Case{"a/b\\c", "a_b_c"},                            // no folders
             Case{"\x01"
                  "x",
                  "_x"}, // control
             Case{"\xFF"
                  "x\xC3",
                  "_x_"},               // no UTF-8
             Case{"\xE2\x99\xAB", "_"}, // a note sign
         })
        EXPECT_EQ(TransliterateToLatin(c.text), c.name) << c.name;
}

TEST(PhraseFile, EachProgramKeepsItsPhraseInTheConfigurationFolder) {
    // Has to come before the UiTestApp is made, as that brings the core into being.
    EXPECT_EQ(PhraseFilePath(), "") << "no application core";
    UiTestApp app{"KV Editor"};
    EXPECT_EQ(PhraseFilePath(), CoreApp::instance()->configFolder() + "/KV Editor.mid");
}

} // namespace
} // namespace kvtest
