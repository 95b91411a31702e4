/*
 * Pins down how instrument definition text becomes the VOICES section and banks of a device, and
 * how a device is written back as such text. The reading tests pass strings to loadInsString and
 * check the model name, the VOICES items and sometimes the banks a BankSet builds from them. The
 * settings tests go through files and stored profile values, and the writing tests call
 * generateInsFile and end with a round trip. Prompt handlers are shared by the whole process, so a
 * fake must be installed before the load that asks and lasts only as long as its ScopedPrompts.
 */
#include "midi/exports/InsFile.h"
#include "ExportTestSupport.h"
#include "core/app/CoreApp.h"
#include "core/ini/IniFile.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using exporttest::ExportDevice;
using exporttest::OwnNames;
using exporttest::ScopedPrompts;

// A device without a model: it takes its banks from instrument definition files.
class GenericDevice : public MidiDevice {
public:
    // Maker and model are empty at construction. A load fills m_model, yet the device still
    // accepts further loads, which the cancelled-choice and missing-section tests rely on.
    GenericDevice() : MidiDevice("", "", 0) {}
};

// "MSB,LSB,list" items and their program names, as a bank set of the device reads them.
std::vector<std::string> VoicesItems(MidiDevice& device) {
    // A missing section and an empty one both give an empty vector, so a test that must tell them
    // apart asks for the section itself. Items keep the order of the section, which lets callers
    // check sorting.
    const IniSection* voices = device.ini().section("VOICES");
    return voices ? std::vector<std::string>(voices->items().begin(), voices->items().end())
                  : std::vector<std::string>{};
}

// Two instruments sharing one list; "Patch[*]" as the writer leaves it.
constexpr std::string_view kTwoInstruments = ".Patch Names\n"
                                             "[Pianos]\n"
                                             "0=Grand\n"
                                             "1=Upright\n"
                                             "[Organs]\n"
                                             "0=Drawbar\n"
                                             ".Instrument Definitions\n"
                                             "[Zeta 2]\n"
                                             "Patch[0]=Pianos\n"
                                             "Patch[*]=1..128\n"
                                             "[Alpha 10]\n"
                                             "Patch[5]=Organs\n";

// The start values cannot pass for a recorded call: selected is -1, so a later 0 proves that the
// first item was really offered as the default.
struct PromptLog {
    int asked = 0;
    std::string title, label;
    std::vector<std::string> items;
    int selected = -1;
};

// A PromptItem fake that records what it was asked and answers with the given text.
PromptHandlers ItemPrompt(PromptLog& log, std::string answer) {
    PromptHandlers handlers;
    // The log is held by reference and must outlive the installed handlers, so tests declare it
    // before their ScopedPrompts. The answer is copied because the parameter ends with this
    // function.
    handlers.item = [&log, answer](const std::string& title, const std::string& label,
                                   const std::vector<std::string>& items, int selected) {
        ++log.asked;
        log.title = title;
        log.label = label;
        log.items = items;
        log.selected = selected;
        return answer;
    };
    return handlers;
}

TEST(InsFileReading, LoadsTheOnlyInstrumentWithoutAsking) {
    PromptLog log;
    // If the prompt were used after all, its answer "never" would show up as the instrument name,
    // besides the count going up.
    ScopedPrompts prompts(ItemPrompt(log, "never"));
    GenericDevice device;
    std::string instrument;
    device.loadInsString(".Patch Names\n[Pianos]\n0=Grand\n1=Upright\n"
                         ".Instrument Definitions\n[Zeta 2]\nPatch[3]=Pianos\n",
                         instrument);
    EXPECT_EQ(log.asked, 0);
    EXPECT_EQ(instrument, "Zeta 2");
    EXPECT_EQ(device.m_model, "Zeta 2");
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,3,Pianos"}));
    const IniSection* voices = device.ini().section("VOICES");
    ASSERT_NE(voices, nullptr);
    EXPECT_EQ(voices->stringValue("Total"), "1");
    EXPECT_EQ(voices->stringValue("Size"), "2");
    EXPECT_EQ(voices->group(), "");

    const BankSet set(&device, "VOICES");
    ASSERT_EQ(set.m_bankList.size(), 1u);
    EXPECT_EQ(set.m_bankList[0]->m_bank, 0x0003);
    EXPECT_EQ(set.m_bankList[0]->m_names[0], "Grand");
    EXPECT_EQ(set.m_bankList[0]->m_names[1], "Upright");
}

// The list offered is sorted by name, not in file order: Zeta 2 comes first in the text but second
// in the prompt. The answer is the item that is not preselected, so a load that ignored it and
// took the default would fail here.
TEST(InsFileReading, AsksOnceAmongSeveralInstrumentsAndLoadsTheChoice) {
    PromptLog log;
    ScopedPrompts prompts(ItemPrompt(log, "Zeta 2"));
    GenericDevice device;
    std::string instrument;
    device.loadInsString(kTwoInstruments, instrument);
    EXPECT_EQ(log.asked, 1);
    EXPECT_EQ(log.title, "Select model");
    EXPECT_EQ(log.label, "Instrument model:");
    EXPECT_EQ(log.items, (std::vector<std::string>{"Alpha 10", "Zeta 2"}));
    EXPECT_EQ(log.selected, 0);
    EXPECT_EQ(instrument, "Zeta 2");
    EXPECT_EQ(device.m_model, "Zeta 2");
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,0,Pianos"}));
}

TEST(InsFileReading, CancelledChoiceLeavesTheDeviceUnchanged) {
    PromptLog log;
    GenericDevice device;
    std::string first = "Alpha 10";
    // Naming the instrument up front settles the choice for this load. The fake is installed only
    // afterwards, so the count of 1 below belongs to the second load alone.
    device.loadInsString(kTwoInstruments, first);
    const BankSet before(&device, "VOICES");
    ASSERT_EQ(before.m_bankList.size(), 1u);

    ScopedPrompts prompts(ItemPrompt(log, ""));
    std::string instrument;
    device.loadInsString(kTwoInstruments, instrument);
    EXPECT_EQ(log.asked, 1);
    EXPECT_EQ(instrument, "");
    EXPECT_EQ(device.m_model, "Alpha 10");
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,5,Organs"}));
    // Comparing pointers is stricter than comparing contents: the cancelled load must not even
    // drop the bank and build an equal one.
    EXPECT_EQ(device.getBank(0x0005), before.m_bankList[0]);
}

// The number in Patch[n] is split into seven-bit halves: 129 is 1*128+1 and gives "1,1", while the
// masked 20000 is 3616, or 28*128+32, and gives "28,32". A star, letters, a minus sign or nothing
// between the brackets drops the line, as does a key other than Patch. 5 and 005 are the same bank
// number, yet both entries stay and both count towards Total; A5 comes before B although the text
// has them the other way round.
TEST(InsFileReading, TakesNumberedBanksOnlySortedAndCutToFourteenBits) {
    GenericDevice device;
    std::string instrument = "Synth";
    device.loadInsString(".Instrument Definitions\n[Synth]\n"
                         "Patch[129]=C\nPatch[5]=B\nPatch[*]=1..128\nPatch[abc]=X\n"
                         "Patch[-3]=X\nPatch[]=X\nControl[7]=X\nPatch[20000]=D\nPatch[0]=A\n"
                         "Patch[005]=A5\n",
                         instrument);
    // 20000 is 0x4E20: the bits above the fourteenth are dropped, leaving 0x0E20.
    EXPECT_EQ(VoicesItems(device),
              (std::vector<std::string>{"0,0,A", "0,5,A5", "0,5,B", "1,1,C", "28,32,D"}));
    EXPECT_EQ(device.ini().section("VOICES")->stringValue("Total"), "5");
}

TEST(InsFileReading, BankWithoutItsListKeepsItsEntryButCopiesNoSection) {
    GenericDevice device;
    std::string instrument = "Synth";
    device.loadInsString(".Patch Names\n[Here]\n0=One\n.Instrument Definitions\n[Synth]\n"
                         "Patch[1]=Here\nPatch[2]=Gone\n",
                         instrument);
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,1,Here", "0,2,Gone"}));
    ASSERT_NE(device.ini().section("Here"), nullptr);
    EXPECT_EQ(device.ini().section("Here")->intValue(0), "One");
    // VOICES can therefore name a list that has no section, and code that follows an item to its
    // section must expect null.
    EXPECT_EQ(device.ini().section("Gone"), nullptr);
}

// The item for bank 4 proves the lookup used the name with its spaces, since the trimmed name
// matches no section header. The caller also gets the untrimmed name back; only m_model is
// trimmed.
TEST(InsFileReading, TrimsTheModelNameButLooksUpTheSectionUntrimmed) {
    GenericDevice device;
    std::string instrument;
    device.loadInsString(".Instrument Definitions\n[  Spaced Out ]\nPatch[4]=L\n", instrument);
    EXPECT_EQ(instrument, "  Spaced Out ");
    EXPECT_EQ(device.m_model, "Spaced Out");
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,4,L"}));
}

TEST(InsFileReading, MissingInstrumentSectionRenamesAndDropsTheOldBanksOnly) {
    GenericDevice device;
    std::string first = "Zeta 2";
    device.loadInsString(kTwoInstruments, first);
    { const BankSet made(&device, "VOICES"); }
    // The set that built the bank has already been destroyed, so this shows that the device still
    // holds the bank. Without this check the null test further down could pass for a bank that
    // never existed.
    ASSERT_NE(device.getBank(0x0000), nullptr);

    std::string missing = "Nowhere";
    device.loadInsString(kTwoInstruments, missing);
    EXPECT_EQ(device.m_model, "Nowhere");
    EXPECT_EQ(device.getBank(0x0000), nullptr);
    // The section from the first load stays because the missing instrument supplies nothing to
    // replace it. Model name, bank objects and VOICES text thus no longer describe the same
    // instrument after such a load.
    EXPECT_EQ(VoicesItems(device), (std::vector<std::string>{"0,0,Pianos"}));
}

// Even an instrument named outright has no effect here. The items are still those from the
// constructor, with 63 before 0, so they were not sorted again either.
TEST(InsFileReading, DeviceWithAModelIgnoresInstrumentFiles) {
    ExportDevice device;
    std::string instrument = "Zeta 2";
    device.loadInsString(kTwoInstruments, instrument);
    EXPECT_EQ(device.m_model, "KV");
    EXPECT_EQ(VoicesItems(device),
              (std::vector<std::string>{"63,0,Sounds|KV Piano & Co", "0,1,Strings 50%"}));
}

TEST(InsFileReading, EmptyTextChangesNothing) {
    PromptLog log;
    ScopedPrompts prompts(ItemPrompt(log, "Zeta 2"));
    GenericDevice device;
    std::string instrument;
    device.loadInsString("", instrument);
    // Lists alone define no instrument, so there is nothing to offer and the prompt must stay
    // unused, just as for the empty text.
    device.loadInsString(".Patch Names\n[Only]\n0=Names\n", instrument);
    EXPECT_EQ(log.asked, 0);
    EXPECT_EQ(device.m_model, "");
    EXPECT_EQ(device.ini().section("VOICES"), nullptr);
}

class InsFileSettings : public testing::Test {
protected:
    std::string writeIns(std::string_view text) {
        const std::string path = m_folder.path() + "/synths.ins";
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_TRUE(qv::string_to_file(text, path));
        return path;
    }
    std::string stored(const std::string& key) {
        return m_app.app().readProfileString("MidiDevice", key, "<none>");
    }

    kvtest::TestApp m_app;
    kvtest::TempDir m_folder;
};

TEST_F(InsFileSettings, LoadingAFileRemembersItsPathAndInstrument) {
    PromptLog log;
    ScopedPrompts prompts(ItemPrompt(log, "Alpha 10"));
    GenericDevice device;
    const std::string path = writeIns(kTwoInstruments);
    // The empty instrument name leaves the choice to the prompt, so the stored model must be the
    // answer given there and not the argument.
    device.loadInsFile(path, "");
    EXPECT_EQ(device.m_model, "Alpha 10");
    EXPECT_EQ(stored("InsFile"), path);
    EXPECT_EQ(stored("InsModel"), "Alpha 10");
}

TEST_F(InsFileSettings, AnUnreadableOrEmptyFileChangesNothing) {
    GenericDevice device;
    device.loadInsFile(m_folder.path() + "/missing.ins", "Zeta 2");
    device.loadInsFile(writeIns(""), "Zeta 2");
    EXPECT_EQ(device.m_model, "");
    EXPECT_EQ(stored("InsFile"), "<none>");
    EXPECT_EQ(stored("InsModel"), "<none>");
}

// Both values are stored before the devices read them, and no prompt fake is needed because the
// stored model already names the instrument. The second device sees the same settings but keeps
// its own two banks.
TEST_F(InsFileSettings, RestoredSettingsLoadTheRememberedFileForAGenericDeviceOnly) {
    const std::string path = writeIns(kTwoInstruments);
    m_app.app().writeProfileString("MidiDevice", "InsFile", path);
    m_app.app().writeProfileString("MidiDevice", "InsModel", "Zeta 2");
    GenericDevice generic;
    generic.fromRegistry();
    EXPECT_EQ(generic.m_model, "Zeta 2");
    EXPECT_EQ(VoicesItems(generic), (std::vector<std::string>{"0,0,Pianos"}));

    ExportDevice kv;
    kv.fromRegistry();
    EXPECT_EQ(kv.m_model, "KV");
    EXPECT_EQ(VoicesItems(kv).size(), 2u);
}

TEST_F(InsFileSettings, LoadingWithoutAPathAsksForTheFile) {
    std::vector<std::string> asked;
    const std::string path = writeIns(kTwoInstruments);
    PromptHandlers handlers;
    // The lambda captures asked and path by reference. Both are declared before the ScopedPrompts
    // below, so they are destroyed after the fake has been removed.
    handlers.fileOpen = [&](const std::string& filter, const std::string& title,
                            const std::string& section) {
        asked = {filter, title, section};
        return path;
    };
    // The chosen file holds two instruments and no model was given, so a second prompt follows the
    // file dialog and needs an answer too.
    handlers.item = [](const std::string&, const std::string&, const std::vector<std::string>&,
                       int) { return std::string("Zeta 2"); };
    ScopedPrompts prompts(std::move(handlers));
    GenericDevice device;
    device.loadInsFile();
    EXPECT_EQ(asked, (std::vector<std::string>{"Instrument Definition Files (*.ins)",
                                               "Select Instrument Definition File", "ins"}));
    EXPECT_EQ(device.m_model, "Zeta 2");
    EXPECT_EQ(stored("InsFile"), path);
}

class InsFileWriting : public testing::Test {
protected:
    std::string write(MidiDevice& device, const PatchNamesFunction& names) {
        const std::string path = m_folder.path() + "/out.ins";
        EXPECT_TRUE(generateInsFile(&device, path, names, "Test Synth"));
        return qv::file_to_string(path);
    }
    kvtest::TempDir m_folder;
};

// A placeholder at index n becomes n+1 in three digits, so "(empty)" at 5 gives 006 and "---" at 6
// gives 007. Only the whole text counts as a placeholder: "x---" is kept.
TEST_F(InsFileWriting, PlaceholderIsWrittenAsThePrintedProgram) {
    ExportDevice device;
    const std::string text = write(device, [](const DeviceBank*) {
        return qv::vector<std::string>{"A", "B", "C", "D", "E", "(empty)", "---", "x---"};
    });
    // The leading line break ties the match to the start of a line, so that "15=006" could not
    // satisfy it.
    EXPECT_NE(text.find("\n5=006\n6=007\n7=x---\n"), std::string::npos) << text;
}

// This device has no VOICES section, hence no lists and no numbered Patch lines. The Patch[*] line
// is written regardless, and the reader skips it because it has no number.
TEST_F(InsFileWriting, EmptyBankSetWritesTheFrameOnly) {
    ExportDevice device("Zelmar", "KV", "[Other]\n0=x\n");
    EXPECT_EQ(write(device, OwnNames()),
              "; -----------------------------------------------------------\n"
              "; Cakewalk Instrument Definition File for Test Synth\n"
              "; Generated by \n"
              "; -----------------------------------------------------------\n\n"
              ".Patch Names\n\n"
              "; -----------------------------------------------------------\n"
              ".Instrument Definitions\n\n"
              "[Test Synth]\n"
              "Patch[*]=1..128\n");
}

TEST_F(InsFileWriting, WrittenFileReadsBackIntoTheSameBanksAndNames) {
    ExportDevice source;
    const std::string path = m_folder.path() + "/voices.ins";
    ASSERT_TRUE(generateInsFile(&source, path, OwnNames(), "KV Piano"));

    GenericDevice generic;
    generic.loadInsFile(path, "");
    EXPECT_EQ(generic.m_model, "KV Piano");

    const BankSet written(&source, "VOICES");
    // Building this set creates the banks of the generic device that getBank looks up in the loop.
    const BankSet read(&generic, "VOICES");
    // With equal counts, finding each written bank in the copy is enough; an extra bank in the
    // copy would already fail here.
    ASSERT_EQ(read.m_bankList.size(), written.m_bankList.size());
    for (const DeviceBank* original : written.m_bankList) {
        const DeviceBank* copy = generic.getBank(original->m_bank);
        ASSERT_NE(copy, nullptr) << original->m_name;
        EXPECT_EQ(copy->m_name, original->m_name);
        // Placeholders come back as their printed program text, and the list has no "Total":
        // the bank reads as 128 programs, those beyond the written ones unnamed.
        ASSERT_EQ(copy->m_names.size(), 128u);
        // The first bank has four names, so programs 0 to 3 are compared with their exported form,
        // where "(empty)" at 0 has become a number, and programs 4 to 127 must read "---".
        for (size_t program = 0; program < 128; ++program) {
            const std::string expected =
                program < original->m_names.size()
                    ? ExportProgramName(source, *original, static_cast<int>(program),
                                        original->m_names[program])
                    : "---";
            EXPECT_EQ(copy->m_names[program], expected) << original->m_name << " " << program;
        }
    }
}

} // namespace
