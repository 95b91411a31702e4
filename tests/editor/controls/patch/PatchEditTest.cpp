/*
 * Drives a MidiPatchEdit by calling its mouse, key, menu and MIDI handlers directly, then reads
 * what reached the device and the panel. PatchEditTest supplies three banks, a clock moved by hand
 * and a menu whose choice is set beforehand. Work the selector posts runs when the queue is
 * pumped, so the place of settle() decides what a test proves. rig.sent() and rig.panel.take()
 * hand over their log and empty it, so a check sees only what came since the last one. After
 * rig.panel.destroy() the selector's reference must not be used.
 */
#include "../ctrls/CtrlFixture.h"
#include "core/app/CoreApp.h"
#include "editor/controls/menus/MenuModel.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "midi/banks/DeviceBank.h"
#include "midi/messages/Sysex.h"
#include "midi/services/ParamSearch.h"
#include "support/ui/FakePlatform.h"
#include "support/ui/RecordingPainter.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/themes/ColorSettings.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kvtest {
namespace {

using Clock = MidiPatchEdit::Clock;

// What the device sends for a patch as the three parameters at kAddress: the changes, then the
// requests, each in role order.
Log ParamSends(Patch patch, bool reverse = false) {
    // The roles keep their order and only the addresses of the outer two swap, so a reversed send
    // starts at kAddress + 2 and ends at kAddress.
    const uint32_t msb = reverse ? kAddress + 2 : kAddress;
    const uint32_t program = reverse ? kAddress : kAddress + 2;
    return {qv::sprintf("change %06X %02X", msb, int(patch.msb())),
            qv::sprintf("change %06X %02X", kAddress + 1, int(patch.lsb())),
            qv::sprintf("change %06X %02X", program, int(patch.program())),
            qv::sprintf("request %06X", msb),
            qv::sprintf("request %06X", kAddress + 1),
            qv::sprintf("request %06X", program)};
}

// The default point is the middle of the 100 by 22 rectangle, left of the arrows, so a left press
// there does not hit them.
MouseEvent Mouse(int button, int x = 50, int y = 11, int delta = 0) {
    MouseEvent event;
    event.button = button;
    event.x = x;
    event.y = y;
    event.delta = delta;
    return event;
}

// A selector item on the three parameters at kAddress.
PatchEditInfo ParamItem(const std::string& title = "Sound") {
    PatchEditInfo info;
    info.title = title;
    info.address = kAddress;
    return info;
}

// A selector item without address or controller: a plain patch change on the channel.
PatchEditInfo ChannelItem(int channel, const std::string& title = "Sound") {
    PatchEditInfo info;
    info.title = title;
    // The channel is kept in eight bits. The numbers the tests pass lie between -2 and 127 and fit
    // unchanged.
    info.channel = int8_t(channel);
    return info;
}

class PatchEditTest : public CtrlTest {
protected:
    PatchEditTest() {
        // Stands in for the platform's menu: it notes the lines, moves the clock as if the menu
        // had stayed open for menuTime and returns the first command whose data equals pick. A
        // null result means the menu was closed without a choice.
        rig.app.platform().menuChoice = [this](ui::Menu& menu,
                                               std::optional<ui::Point>) -> ui::Command* {
            menus.push_back(MenuLines(menu));
            clock += menuTime;
            for (const auto& item : menu.items()) {
                const ui::Command& c = *item->command();
                // A command may hold data of another type than int. get_if then gives null and the
                // item is passed over.
                const int* data = std::get_if<int>(static_cast<const VariantBase*>(&c.data));
                if (data != nullptr && *data == pick)
                    return item->command();
            }
            return nullptr;
        };
    }

    // A selector on a rectangle of 100 by 22 whose menu clock is the test's, with the banks
    // 0x0101 (2 programs), 0x0102 (3, named) and 0x0105 (4) unless empty is asked for.
    MidiPatchEdit& selector(const PatchEditInfo& info, bool empty = false) {
        MidiPatchEdit& made = rig.panel.make<MidiPatchEdit>(rig.window, info);
        made.setRect({0, 0, 100, 22});
        // With the test's clock the selector measures no real time, so its 50 ms limit can be
        // checked to the millisecond without waiting.
        made.now = [this] { return clock; };
        if (!empty) {
            bank(made, 0x0101, "Low", {"", ""});
            bank(made, 0x0102, "Mid", {"Grand", "Bright", ""});
            bank(made, 0x0105, "High", {"", "", "", ""});
        }
        return made;
    }
    void bank(MidiPatchEdit& s, uint16_t number, const std::string& name,
              const std::vector<std::string>& names) {
        // The new bank is appended, so back() is the one just made. Its names are filled in
        // directly; an empty entry stands for a program without a name, which the selector shows
        // as a number such as "003".
        s.bankSet().addBank(&rig.device(), number, name, "", int(names.size()));
        s.bankSet().banks().back()->m_names.assign(names.begin(), names.end());
    }
    // What the device sent, without the focus notice that the wheel's focus gives.
    Log sentWithoutFocus() {
        Log sent = rig.sent();
        std::erase(sent, std::string("focus"));
        return sent;
    }
    // Runs the work the selector posted.
    void settle() { rig.app.app().processAsioEvents(); }
    void press(MidiPatchEdit& s, int key, int modifiers = 0) {
        // The modifiers cover both the press and the release and are then cleared, so they do not
        // leak into the next input.
        rig.app.services().modifiers = modifiers;
        // The last field tells the kind of key event: 1 for the first press, 2 for a repeat, 0 for
        // the release.
        s.onKeyDown(KeyEvent{false, false, key, 1});
        s.onKeyUp(KeyEvent{false, false, key, 0});
        rig.app.services().modifiers = 0;
    }
    // Shows the patch and forgets what that posted and logged.
    void start(MidiPatchEdit& s, Patch patch) {
        s.setPatch(patch);
        // The posted work has to run before the logs are emptied, or its notices would turn up in
        // the test's first check.
        settle();
        rig.sent();
        rig.panel.take();
    }

    std::vector<Lines> menus;
    // Far from the clock's zero, which the selector's stamps start at.
    Clock::time_point clock = Clock::time_point(std::chrono::hours(1));
    // Longer than the 50 ms limit on purpose: if the limit were counted from the opening of the
    // menu, a request 49 ms after the closing would come at 249 ms and get through.
    Clock::duration menuTime = std::chrono::milliseconds(200);
    // The patch the user picks from the top level of a menu; none when no item has it.
    int pick = -1;
};

TEST_F(PatchEditTest, ThreeParametersGoOutInRoleOrderWithAndWithoutReverse) {
    for (const bool reverse : {false, true}) {
        PatchEditInfo info = ParamItem();
        info.reversed = reverse;
        MidiPatchEdit& s = selector(info);
        // 66051 in the panel's log is 0x010203. The panel hears of the new patch first and of the
        // change second, there with 1 for Quiet; Normal is 0.
        s.changePatch(Patch(0x010203), SendMethod::Quiet);
        settle();
        EXPECT_EQ(rig.sent(), ParamSends(Patch(0x010203), reverse)) << "reverse " << reverse;
        EXPECT_EQ(rig.panel.take(), (Log{"updated Sound 66051 0", "changed Sound 66051 1"}))
            << "the panel hears the method as the index";
        EXPECT_EQ(s.msbParam().address, reverse ? kAddress + 2 : kAddress);
        EXPECT_EQ(s.lsbParam().address, kAddress + 1);
        EXPECT_EQ(s.programParam().address, reverse ? kAddress : kAddress + 2);
        rig.panel.destroy(&s);
    }
}

// The requests go by role, msb, lsb, program, so with the roles reversed the addresses count down.
// With chars set, one request goes out for each of the two characters and the third address is
// left alone.
TEST_F(PatchEditTest, AskingForThePatchFollowsTheRolesOrTheNameCharacters) {
    PatchEditInfo reversed = ParamItem();
    reversed.reversed = true;
    selector(reversed).MidiReceive();
    EXPECT_EQ(rig.sent(), (Log{"request 460012", "request 460011", "request 460010"}));
    PatchEditInfo named = ParamItem();
    named.chars = 2;
    selector(named).MidiReceive();
    EXPECT_EQ(rig.sent(), (Log{"request 460010", "request 460011"}));
    selector(ChannelItem(0)).MidiReceive();
    EXPECT_EQ(rig.sent(), Log{}) << "a plain patch change has nothing to ask";
}

struct ChannelCase {
    int channel;
    const char* sent;
};

// Channels 0 to 15 are used as they are, and -1 takes the device's receive channel, here 6. Other
// numbers must send nothing instead of being folded into the range: 16 cut to four bits would
// reach channel 0.
TEST_F(PatchEditTest, APlainPatchChangeGoesOutAfterTheEventOnlyOnAMidiChannel) {
    rig.device().setRcvChannel(6);
    const ChannelCase cases[] = {
        {0, "patch 010203 ch0"},
        {15, "patch 010203 ch15"},
        {-1, "patch 010203 ch6"},
        {16, nullptr},
        {-2, nullptr},
        {127, nullptr},
    };
    for (const ChannelCase& c : cases) {
        MidiPatchEdit& s = selector(ChannelItem(c.channel));
        s.setPatch(Patch(0x010203));
        s.updateSynth(SendMethod::Normal);
        EXPECT_EQ(rig.sent(), Log{}) << "posted: nothing before the event ends";
        settle();
        EXPECT_EQ(rig.sent(), c.sent != nullptr ? Log{c.sent} : Log{}) << "channel " << c.channel;
        rig.panel.destroy(&s);
    }
}

TEST_F(PatchEditTest, AControllerWithoutAddressSendsAndFollowsNothing) {
    PatchEditInfo info = ChannelItem(0);
    info.controller = 7;
    MidiPatchEdit& s = selector(info);
    s.changePatch(Patch(0x010201), SendMethod::Normal);
    settle();
    EXPECT_EQ(rig.sent(), Log{});
    int channel = 0;
    // Channel 0 is the item's own and bank 0x0102 is in the set, so the controller alone keeps the
    // selector from following this patch.
    s.onReceive(rig.device().MidiIn, Patch(0x010202), channel);
    EXPECT_EQ(s.patch(), Patch(0x010201));
}

struct ByteStep {
    int offset;
    int data;
    uint32_t plain;  // the patch shown afterwards without "change_on_byte"
    uint32_t onByte; // and with it
};

// Without change_on_byte the three bytes are gathered, the program coming first here, and shown
// when the set is complete. Then gathering starts over, so 5, 4 and 6 appear together as 0x040605.
// With it the earlier bytes are kept, and after the first full patch each new byte shows at once:
// 0x010205, then 0x040205.
TEST_F(PatchEditTest, APatchIsCompletedByteByByte) {
    const ByteStep steps[] = {
        {2, 3, Patch::kNone, Patch::kNone},
        {0, 1, Patch::kNone, Patch::kNone},
        {1, 2, 0x010203, 0x010203},
        // Only the program: with "change_on_byte" the kept bytes complete it at once.
        {2, 5, 0x010203, 0x010205},
        {0, 4, 0x010203, 0x040205},
        {1, 6, 0x040605, 0x040605},
    };
    for (const bool onByte : {false, true}) {
        PatchEditInfo info = ParamItem();
        info.change_on_byte = onByte;
        MidiPatchEdit& s = selector(info);
        for (const ByteStep& step : steps) {
            rig.receive(s, kAddress + uint32_t(step.offset), step.data);
            EXPECT_EQ(uint32_t(s.patch()), onByte ? step.onByte : step.plain)
                << "change_on_byte " << onByte << " after " << step.offset << "=" << step.data;
        }
        EXPECT_EQ(rig.sent(), Log{}) << "a patch from the device is not sent back";
        rig.panel.destroy(&s);
    }
}

TEST_F(PatchEditTest, PatchBytesFromAnotherInputAreIgnored) {
    MidiPatchEdit& s = selector(ParamItem());
    for (int offset = 0; offset < 3; ++offset) {
        Sysex message;
        // The bytes are 1, 2 and 3, which would make 0x010203 if the input were not looked at.
        message.createParamChange(MidiParam(kAddress + uint32_t(offset), 1), offset + 1);
        s.onReceive(rig.device().MidiIn2, message);
    }
    EXPECT_EQ(s.patch(), Patch(Patch::kNone));
}

TEST_F(PatchEditTest, DisableSendReportsTheChangeButSendsCachesAndAsksNothing) {
    PatchEditInfo info = ParamItem();
    info.disable_send = true;
    // Both group settings are filled in so that they would leave a trace: a panel log with nothing
    // but the two notices proves that neither was acted on.
    info.group_cache = 3;
    info.request = -1;
    MidiPatchEdit& s = selector(info);
    s.changePatch(Patch(0x010201), SendMethod::Normal);
    settle();
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), (Log{"updated Sound 66049 0", "changed Sound 66049 0"}));
}

TEST_F(PatchEditTest, TheGroupIsCachedBeforeAndRestoredAfterTheSendThenAskedAgain) {
    PatchEditInfo info = ChannelItem(2);
    info.group_cache = 4;
    info.request = 9;
    MidiPatchEdit& s = selector(info);
    start(s, Patch(0x010201));
    // The notice and the caching happen inside this call, while the send, the restore and the
    // request wait in the queue. The group is thus cached before the patch leaves for the device.
    s.updateSynth(SendMethod::Normal);
    EXPECT_EQ(rig.panel.take(), (Log{"changed Sound 66049 0", "cache group 4"}));
    settle();
    EXPECT_EQ(rig.sent(), Log{"patch 010201 ch2"});
    EXPECT_EQ(rig.panel.take(), (Log{"restore cache", "request group 9"}));

    // Deletion stops the cache and its restore but not the request, which is why group 9 is still
    // asked for.
    rig.panel.deleted = true;
    s.updateSynth(SendMethod::Normal);
    settle();
    EXPECT_EQ(rig.panel.take(), (Log{"changed Sound 66049 0", "request group 9"}))
        << "a deleted panel is neither cached nor restored";
}

TEST_F(PatchEditTest, HeldDownStepsOnEveryRepeatAndSendsOnceOnRelease) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010100));
    // The press and three repeats run through 0x010101, 0x010200, 0x010201 and 0x010202. Bank
    // 0x0101 has two programs, so the second step crosses into the next bank.
    s.onKeyDown(KeyEvent{false, false, ui::Key_Down, 1});
    for (int i = 0; i < 3; ++i)
        s.onKeyDown(KeyEvent{false, false, ui::Key_Down, 2});
    settle();
    EXPECT_EQ(s.patch(), Patch(0x010202)) << "four steps, on into the next bank";
    EXPECT_TRUE(s.keyStep());
    EXPECT_EQ(rig.sent(), Log{}) << "nothing while the key is held";
    // There is no settle() before the next check: a selector on parameters sends within the
    // release itself, not through the queue as a plain patch change does.
    s.onKeyUp(KeyEvent{false, false, ui::Key_Down, 0});
    EXPECT_FALSE(s.keyStep());
    EXPECT_EQ(rig.sent(), ParamSends(Patch(0x010202)));
    s.onKeyUp(KeyEvent{false, false, ui::Key_Down, 0});
    EXPECT_EQ(rig.sent(), Log{}) << "a second release sends nothing";
}

// Every input that steps, from the middle program of the middle bank, with its release.
struct StepInput {
    const char* name;
    // The fixture is handed over as well because the key inputs go through its press().
    std::function<void(MidiPatchEdit&, PatchEditTest&)> act;
    uint32_t expected;
};

// press() is protected in the fixture, and key() opens it to the free function Key() below.
class PatchEditSteps : public PatchEditTest, public testing::WithParamInterface<StepInput> {
public:
    void key(MidiPatchEdit& s, int k) { press(s, k); }
};

// Runs once for each input of the list. start() has emptied the logs, so the comparison with a
// single ParamSends() also catches an input that sends on both press and release. The wheel gives
// the selector the focus, and that notice is filtered out.
TEST_P(PatchEditSteps, StepFromTheMiddleAndSendOnce) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010201));
    GetParam().act(s, *this);
    settle();
    EXPECT_EQ(uint32_t(s.patch()), GetParam().expected);
    EXPECT_EQ(sentWithoutFocus(), ParamSends(Patch(GetParam().expected)));
    EXPECT_EQ(s.arrow(), 0);
    EXPECT_EQ(menus.size(), 0u) << "no input here opens the menu";
}

void Key(MidiPatchEdit& s, PatchEditTest& t, int key) {
    // The cast holds only because the inputs run from PatchEditSteps tests, whose fixture object
    // is of that class.
    static_cast<PatchEditSteps&>(t).key(s, key);
}

void Click(MidiPatchEdit& s, int button, int x = 50, int y = 11) {
    s.onMouseDown(Mouse(button, x, y));
    s.onMouseUp(Mouse(button, x, y));
}

// From program 1 of bank 0x0102, Home and End stay in the bank, while the page keys go to the
// neighbouring bank and keep program 1. A wheel delta of -1 moves forward. The arrow cases probe
// the borders: x 91 and x 100 still hit, and y 11 belongs to the upper arrow where y 12 is already
// the lower. The last argument names the cases, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PatchEditSteps,
    testing::Values(
        StepInput{"Plus", [](auto& s, auto& t) { Key(s, t, '+'); }, 0x010202},
        StepInput{"Right", [](auto& s, auto& t) { Key(s, t, ui::Key_Right); }, 0x010202},
        StepInput{"Down", [](auto& s, auto& t) { Key(s, t, ui::Key_Down); }, 0x010202},
        StepInput{"Minus", [](auto& s, auto& t) { Key(s, t, '-'); }, 0x010200},
        StepInput{"Left", [](auto& s, auto& t) { Key(s, t, ui::Key_Left); }, 0x010200},
        StepInput{"Up", [](auto& s, auto& t) { Key(s, t, ui::Key_Up); }, 0x010200},
        StepInput{"Home", [](auto& s, auto& t) { Key(s, t, ui::Key_Home); }, 0x010200},
        StepInput{"End", [](auto& s, auto& t) { Key(s, t, ui::Key_End); }, 0x010202},
        StepInput{"PageUp", [](auto& s, auto& t) { Key(s, t, ui::Key_PageUp); }, 0x010101},
        StepInput{"PageDown", [](auto& s, auto& t) { Key(s, t, ui::Key_PageDown); }, 0x010501},
        StepInput{"Button8", [](auto& s, auto&) { Click(s, 8); }, 0x010202},
        StepInput{"Button16", [](auto& s, auto&) { Click(s, 16); }, 0x010200},
        StepInput{"DoubleClick8",
                  [](auto& s, auto&) {
                      // The double click comes without a mouse-down of its own, so it has to step
                      // like a press or every second quick click would be lost.
                      s.onMouseDoubleClick(Mouse(8));
                      s.onMouseUp(Mouse(8));
                  },
                  0x010202},
        StepInput{"WheelDown", [](auto& s, auto&) { s.onMouseWheel(Mouse(0, 50, 11, -1)); },
                  0x010202},
        StepInput{"WheelUp", [](auto& s, auto&) { s.onMouseWheel(Mouse(0, 50, 11, 1)); }, 0x010200},
        StepInput{"LowerArrow", [](auto& s, auto&) { Click(s, 1, 95, 12); }, 0x010202},
        StepInput{"UpperArrow", [](auto& s, auto&) { Click(s, 1, 95, 11); }, 0x010200},
        StepInput{"ArrowsRightEdge", [](auto& s, auto&) { Click(s, 1, 100, 22); }, 0x010202},
        StepInput{"ArrowsLeftEdge", [](auto& s, auto&) { Click(s, 1, 91, 0); }, 0x010200}),
    [](const testing::TestParamInfo<StepInput>& info) { return std::string(info.param.name); });

TEST_F(PatchEditTest, AnArrowShowsTheStepAtOnceAndSendsWhenTheButtonComesUp) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010201));
    s.onMouseDown(Mouse(1, 95, 20));
    // 1 marks the lower arrow as held. The value goes back to 0 once no arrow is pressed.
    EXPECT_EQ(s.arrow(), 1);
    EXPECT_EQ(s.patch(), Patch(0x010202));
    EXPECT_EQ(rig.sent(), Log{});
    s.onMouseUp(Mouse(1, 95, 20));
    EXPECT_EQ(rig.sent(), ParamSends(Patch(0x010202)));
    s.onMouseUp(Mouse(1, 95, 20));
    EXPECT_EQ(rig.sent(), Log{}) << "a release without a held arrow sends nothing";

    // The patch still has 0x010100 to 0x010201 before it and bank 0x0105 after it, so it stays put
    // because of the deletion and not for want of a next patch.
    s.setDeleted(true);
    s.onMouseDown(Mouse(1, 95, 20));
    s.onMouseUp(Mouse(1, 95, 20));
    EXPECT_EQ(s.patch(), Patch(0x010202)) << "the arrows of a deleted selector do nothing";
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(PatchEditTest, AnEmptyBankSetStepsToNoPatchAndSendsNothing) {
    const std::function<void(MidiPatchEdit&)> inputs[] = {
        [this](MidiPatchEdit& s) { press(s, ui::Key_Down); },
        [this](MidiPatchEdit& s) { press(s, ui::Key_Up); },
        [this](MidiPatchEdit& s) { press(s, ui::Key_Home); },
        [this](MidiPatchEdit& s) { press(s, ui::Key_End); },
        [this](MidiPatchEdit& s) { press(s, ui::Key_PageUp); },
        [this](MidiPatchEdit& s) { press(s, ui::Key_PageDown); },
        [](MidiPatchEdit& s) { Click(s, 8); },
        [](MidiPatchEdit& s) { Click(s, 16); },
        [](MidiPatchEdit& s) { s.onMouseWheel(Mouse(0, 50, 11, -1)); },
        [](MidiPatchEdit& s) { Click(s, 1, 95, 20); },
        [](MidiPatchEdit& s) { Click(s, 1, 95, 2); },
    };
    // A selector on parameters sends directly and one on a channel through the queue, so both ways
    // out are tried without banks.
    for (const PatchEditInfo& info : {ParamItem(), ChannelItem(-1)}) {
        MidiPatchEdit& s = selector(info, true);
        start(s, Patch(0x010201));
        // The first input takes the patch from 0x010201 to none and is reported once: 16777215 is
        // 0xFFFFFF, the value of none. After that the patch is already none, so the other inputs
        // have nothing left to report.
        for (size_t i = 0; i < std::size(inputs); ++i) {
            inputs[i](s);
            settle();
            EXPECT_EQ(s.patch(), Patch(Patch::kNone)) << "input " << i;
            EXPECT_EQ(s.text(), "") << "input " << i;
            EXPECT_EQ(sentWithoutFocus(), Log{}) << "input " << i;
            EXPECT_EQ(rig.panel.take(), i == 0 ? Log{"updated Sound 16777215 0"} : Log{})
                << "no patch is no value change: input " << i;
        }
        // A replayed value does not pass through the input handlers, so none has to be held back
        // on this way too.
        s.performValueChange(int(Patch::kNone), 0);
        settle();
        EXPECT_EQ(rig.sent(), Log{}) << "a replayed none is not sent either";
        rig.panel.destroy(&s);
    }
}

struct TextCase {
    uint32_t patch;
    bool allowOff;
    bool noNames;
    const char* text;
};

// Program numbers are shown counted from one, so program 1 of bank 0x0105 is "002". Bank 0x7F7F is
// not in the set and gets its text from the device. With allow_off, patch 0 means off and shows as
// little as none does.
TEST_F(PatchEditTest, TheTextShowsBankAndNameOrNothingForNoPatch) {
    const TextCase cases[] = {
        {Patch::kNone, false, false, ""},
        {Patch::kNone, false, true, ""},
        {0x010200, false, false, "Mid:Grand"},
        // A bank-set name that is empty gives the device's program text.
        {0x010202, false, false, "Mid:003"},
        {0x7F7F0D, false, false, "Sounds:2-6"},
        {0x010501, false, true, "High:002"},
        {0x7F7F0D, false, true, "2-6"},
        {0x000000, true, false, ""},
        {0x000000, true, true, ""},
    };
    for (const TextCase& c : cases) {
        PatchEditInfo info = ParamItem();
        info.allow_off = c.allowOff;
        info.no_names = c.noNames;
        MidiPatchEdit& s = selector(info);
        s.setPatch(Patch(c.patch));
        EXPECT_EQ(s.text(), c.text) << std::hex << c.patch << " no_names " << c.noNames;
        rig.panel.destroy(&s);
    }
    PatchEditInfo info = ParamItem();
    // The function replaces only the program's part of the text. The label "Mid" still comes from
    // the bank, and program 1 gives "P1".
    info.patchName = [](int patch) { return "P" + std::to_string(patch & 0xFF); };
    MidiPatchEdit& named = selector(info);
    named.setPatch(Patch(0x010201));
    EXPECT_EQ(named.text(), "Mid:P1") << "the item's name function goes before the bank set";
}

TEST_F(PatchEditTest, TheSamePatchPostsNothingButRefreshesTheText) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010200));
    // banks()[1] is the second bank added, 0x0102. The selector is not told of the new name, so it
    // shows only if setPatch() builds the text again for an unchanged patch.
    s.bankSet().banks()[1]->m_names[0] = "Renamed";
    s.setPatch(Patch(0x010200));
    EXPECT_EQ(s.text(), "Mid:Renamed");
    EXPECT_EQ(rig.panel.take(), Log{});
}

TEST_F(PatchEditTest, TheTipIsThePatchTextOrWithNoNamesItsNumbers) {
    MidiPatchEdit& plain = selector(ParamItem());
    plain.setPatch(Patch(0x010203));
    settle();
    EXPECT_EQ(plain.tip(), rig.device().printPatch(Patch(0x010203)));
    PatchEditInfo info = ParamItem();
    info.no_names = true;
    MidiPatchEdit& numbers = selector(info);
    // The bank's two bytes are printed as they are, 001 and 002, while program 3 is counted from
    // one and becomes 004.
    numbers.setPatch(Patch(0x010203));
    settle();
    EXPECT_EQ(numbers.tip(), "001/002:004");
    numbers.setPatch(Patch(0x7F7F01));
    settle();
    EXPECT_EQ(numbers.tip(), "001/002:004") << "a bank without a number text keeps the tip";
}

struct FollowCase {
    const char* name;
    int itemChannel;
    uint32_t patch;
    int channel;
    bool followed;
};

// Both the channel and the bank have to match: 0x0300 fails although channel 2 is right. The rows
// run for incoming and outgoing messages alike, so a patch that leaves through the device's output
// is followed as well.
TEST_F(PatchEditTest, APatchChangeOfTheItemsChannelAndBankIsShownOthersAreIgnored) {
    rig.device().setRcvChannel(4);
    const FollowCase cases[] = {
        {"own channel and bank", 2, 0x010201, 2, true},
        {"another channel", 2, 0x010201, 3, false},
        {"a bank outside the set", 2, 0x030001, 2, false},
        {"the device's channel for -1", -1, 0x010501, 4, true},
        {"not the device's channel for -1", -1, 0x010501, 0, false},
    };
    for (const FollowCase& c : cases) {
        for (const bool sent : {false, true}) {
            MidiPatchEdit& s = selector(ChannelItem(c.itemChannel));
            int channel = c.channel;
            if (sent)
                s.onSend(rig.device().MidiOut, Patch(c.patch), channel);
            else
                s.onReceive(rig.device().MidiIn, Patch(c.patch), channel);
            EXPECT_EQ(s.patch(), c.followed ? Patch(c.patch) : Patch(Patch::kNone))
                << c.name << (sent ? " (sent)" : " (received)");
            rig.panel.destroy(&s);
        }
    }
    // Bank 0x0102 is in this selector's set too, so it is not the bank that makes it ignore the
    // message.
    MidiPatchEdit& params = selector(ParamItem());
    int channel = -1;
    params.onReceive(rig.device().MidiIn, Patch(0x010201), channel);
    EXPECT_EQ(params.patch(), Patch(Patch::kNone)) << "a selector on parameters ignores them";
    settle();
    EXPECT_EQ(rig.sent(), Log{}) << "nothing is sent back";
}

TEST_F(PatchEditTest, TheNameTakesPrintableAsciiOnlyAndLosesTrailingSpaces) {
    PatchEditInfo info = ParamItem();
    info.chars = 3;
    MidiPatchEdit& s = selector(info);
    // Position 0 is not set yet and shows as a blank, while the unset third position is cut off as
    // a trailing space.
    s.setChar(1, 'b');
    EXPECT_EQ(s.text(), " b");
    // In this mode the byte at kAddress is the character at position 0. '~' is 0x7E, the last
    // printable code, and 0x7F below is the first one refused.
    rig.receive(s, kAddress, '~');
    EXPECT_EQ(s.text(), "~b");
    for (const char odd : {char(0x1F), char(0x7F), char(0xE9)}) {
        s.setChar(2, odd);
        EXPECT_EQ(s.text(), "~b") << int(static_cast<unsigned char>(odd));
    }
    // With three characters the positions are 0 to 2, so 3 and -1 both lie outside and must leave
    // the name alone.
    s.setChar(3, 'x');
    s.setChar(-1, 'x');
    EXPECT_EQ(s.name(), "~b");
    s.setPatch(Patch(0x010200));
    EXPECT_EQ(s.text(), "~b") << "the name mode shows the name, not the patch";
}

struct CopyCase {
    const char* shown;
    const char* copied;
};

TEST_F(PatchEditTest, ControlCCopiesTheNameAfterTheFirstColonOrTheWholeText) {
    const CopyCase cases[] = {
        {"Mid:Grand", "Grand"},
        {"A:B:C", "B:C"},
        {"Lone", "Lone"},
        {":x", "x"},
    };
    for (const CopyCase& c : cases) {
        MidiPatchEdit& s = selector(ParamItem());
        s.setText(c.shown);
        // Emptied for each row, so that a key press that copies nothing cannot pass with the text
        // of the row before.
        rig.app.services().clipboard.clear();
        press(s, 'C', ui::kModifierCtrl);
        EXPECT_EQ(rig.app.services().clipboard, c.copied) << c.shown;
        EXPECT_EQ(s.patch(), Patch(Patch::kNone)) << "copying chooses nothing";
        rig.panel.destroy(&s);
    }
}

TEST_F(PatchEditTest, AMenuRequestWithin50msOfTheLastRequestOrOfTheMenuClosingIsIgnored) {
    MidiPatchEdit& s = selector(ParamItem());
    using std::chrono::milliseconds;
    s.dropDown(false);
    ASSERT_EQ(menus.size(), 1u);
    // The menu stayed open 200 ms: the clock is at its closing now.
    clock += milliseconds(49);
    s.dropDown(false);
    EXPECT_EQ(menus.size(), 1u) << "49 ms after the menu closed";
    // 98 ms have gone by since the menu closed. The request fails only because the ignored one at
    // 49 ms set a new stamp, so requests in quick succession keep pushing the limit ahead.
    clock += milliseconds(49);
    s.syncDropDown(false);
    EXPECT_EQ(menus.size(), 1u) << "49 ms after the ignored request";
    clock += milliseconds(50);
    s.dropDown(true);
    EXPECT_EQ(menus.size(), 2u) << "50 ms after the last request";
}

TEST_F(PatchEditTest, AltDownOpensTheMenuAndAChoiceIsShownAndSent) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010201));
    pick = -1;
    // With Alt the key opens the menu in place of a step. keyStep() stays false, so the release
    // finds no pending step to send.
    press(s, ui::Key_Down, ui::kModifierAlt);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(s.patch(), Patch(0x010201)) << "a menu closed without a choice changes nothing";
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_FALSE(s.keyStep());

    // One bank in the set lists its programs at the top.
    MidiPatchEdit& single = selector(ParamItem(), true);
    bank(single, 0x0102, "Mid", {"Grand", "Bright", "Dark"});
    start(single, Patch(0x010200));
    clock += std::chrono::seconds(1);
    pick = 0x010202;
    // x 40 lies left of the arrows, so the press opens the menu, and the choice is made before the
    // button comes up. The release must not send it again.
    single.onMouseDown(Mouse(1, 40, 11));
    single.onMouseUp(Mouse(1, 40, 11));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(single.patch(), Patch(0x010202));
    settle();
    EXPECT_EQ(rig.sent(), ParamSends(Patch(0x010202))) << "sent once, on the choice";
}

TEST_F(PatchEditTest, TheDropDownPostedRunsAfterTheEventAndNotForAGoneSelector) {
    MidiPatchEdit& s = selector(ParamItem());
    s.asyncDropDown(false);
    EXPECT_EQ(menus.size(), 0u);
    settle();
    EXPECT_EQ(menus.size(), 1u);
    // Moves well past the 50 ms limit, so that a missing second menu is owed to the destroyed
    // selector and not to the clock.
    clock += std::chrono::seconds(1);
    s.asyncDropDown(false);
    rig.panel.destroy(&s);
    settle();
    EXPECT_EQ(menus.size(), 1u);
}

// The installed search dialog, replaced for one test: it records the request and may act.
class PatchSearchHook {
public:
    explicit PatchSearchHook(std::function<void(const PatchSearchRequest&)> act) {
        ParamSearchHandlers handlers;
        // The handler keeps a pointer to this hook, so the hook must live as long as it is
        // installed and cannot be copied.
        handlers.patch = [this, act](const PatchSearchRequest& request, WindowId__* /*parent*/) {
            requests.push_back(request.patch);
            act(request);
        };
        // Installing hands back the handlers that were there before. The destructor puts them in
        // place again, so a test does not leave its own behind for the next one.
        m_previous = SetParamSearchHandlers(std::move(handlers));
    }
    ~PatchSearchHook() { SetParamSearchHandlers(std::move(m_previous)); }
    PatchSearchHook(const PatchSearchHook&) = delete;
    PatchSearchHook& operator=(const PatchSearchHook&) = delete;

    std::vector<Patch> requests;

private:
    ParamSearchHandlers m_previous;
};

TEST_F(PatchEditTest, ReturnEnterAndTheRightButtonBrowseAndTheChoiceIsSent) {
    MidiPatchEdit& s = selector(ParamItem());
    start(s, Patch(0x010201));
    // Each browse makes two choices in a row, one Quiet and one Normal, before the handler
    // returns. The first browse ends on 0x010502, which is why the later requests start from that
    // patch.
    PatchSearchHook hook([](const PatchSearchRequest& request) {
        request.changePatch(Patch(0x010500), SendMethod::Quiet);
        request.changePatch(Patch(0x010502), SendMethod::Normal);
    });
    const KeyEvent enter{false, false, ui::Key_Return, 1};
    s.onKeyDown(enter);
    // The handler reports through the event that it used the key, although the event itself is
    // passed as a constant.
    EXPECT_TRUE(enter.handled);
    settle();
    EXPECT_EQ(s.patch(), Patch(0x010502));
    Log both = ParamSends(Patch(0x010500));
    for (const std::string& line : ParamSends(Patch(0x010502)))
        both.push_back(line);
    EXPECT_EQ(rig.sent(), both) << "the parameters go out as normal changes for either method";
    const KeyEvent pad{false, false, ui::Key_Enter, 1};
    s.onKeyDown(pad);
    // The right button browses on its release, and no press has to come before it.
    s.onMouseUp(Mouse(2));
    EXPECT_EQ(hook.requests,
              (std::vector<Patch>{Patch(0x010201), Patch(0x010502), Patch(0x010502)}));
}

TEST_F(PatchEditTest, WithDisableBrowseOnlyTheSignalFires) {
    PatchEditInfo info = ParamItem();
    info.disable_browse = true;
    MidiPatchEdit& s = selector(info);
    int fired = 0;
    s.m_browse.connect([&fired] { ++fired; });
    // Installed only to prove that it is not called. The two signals come from the right button
    // and the Return key.
    PatchSearchHook hook([](const PatchSearchRequest&) {});
    s.onMouseUp(Mouse(2));
    press(s, ui::Key_Return);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(hook.requests.empty());
}

TEST_F(PatchEditTest, ASearchChoiceAfterTheSelectorWentIsDropped) {
    MidiPatchEdit& s = selector(ParamItem());
    // The request carries the callback a dialog would hold on to, and it can outlive the selector.
    // banks points to the selector's set, so it is compared while the selector still exists.
    const PatchSearchRequest request = s.searchRequest();
    EXPECT_EQ(request.banks, &s.bankSet());
    EXPECT_EQ(request.title, "Sound");
    rig.panel.destroy(&s);
    request.changePatch(Patch(0x010200), SendMethod::Normal);
    settle();
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(PatchEditTest, ASelectorDestroyedDuringThePumpIsNotTouched) {
    MidiPatchEdit& s = selector(ParamItem());
    // Queued ahead of the change, so the destruction runs when changePatch() pumps the queue, in
    // the middle of its own work. It has to notice that the selector is gone before it touches a
    // member again. The test does not use s afterwards either.
    rig.app.app().post([this, &s] { rig.panel.destroy(&s); });
    s.changePatch(Patch(0x010201), SendMethod::Normal);
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(PatchEditTest, WorkPostedByAGoneSelectorDoesNothing) {
    PatchEditInfo info = ChannelItem(0);
    info.group_cache = 2;
    info.request = -1;
    MidiPatchEdit& s = selector(info);
    s.setPatch(Patch(0x010201));
    s.updateSynth(SendMethod::Normal);
    // Drops the notices updateSynth() gives at once, the caching among them, so that the last
    // check sees only what the posted work would do.
    rig.panel.take();
    rig.panel.destroy(&s);
    settle();
    EXPECT_EQ(rig.sent(), Log{}) << "no patch send";
    EXPECT_EQ(rig.panel.take(), Log{}) << "no restore, no request";
}

TEST_F(PatchEditTest, ReloadingTheBanksReadsTheNamedSetOrTheItemsOwn) {
    MidiPatchEdit& s = selector(ParamItem());
    s.setPatch(Patch(0x010200));
    ASSERT_EQ(s.text(), "Mid:Grand");
    // Without the set's names the program falls back to its number, and program 0 counted from one
    // is "001".
    s.reloadBanks("");
    EXPECT_TRUE(s.bankSet().empty()) << "the item names no set the device defines";
    EXPECT_EQ(s.text(), "Mid:001");
    s.init();
    EXPECT_EQ(s.arrow(), 0);
    EXPECT_FALSE(s.keyStep());
    EXPECT_EQ(s.accessibilityId(), 4);
    EXPECT_EQ(s.heldValues(), std::vector<int>{0x010200});
}

// The text calls of one paint of the selector.
std::vector<PaintCall> PaintedTexts(MidiPatchEdit& s) {
    RecordingPainter recorder;
    s.draw(recorder.painter(), s.localRect());
    std::vector<PaintCall> texts;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text" || call.op == "textClip")
            texts.push_back(call);
    return texts;
}

TEST_F(PatchEditTest, TheTextIsDrawnAfterTheInsetInTheStateColourAndNotWhenDeleted) {
    MidiPatchEdit& s = selector(ParamItem());
    s.setPatch(Patch(0x010200));
    std::vector<PaintCall> texts = PaintedTexts(s);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Mid:Grand");
    ASSERT_GE(texts[0].values.size(), 4u);
    EXPECT_EQ(texts[0].values[0], 4) << "the 7-metric inset at a UI unit of 1";
    EXPECT_EQ(texts[0].run.color, s.colorSettings().controlTextColor());
    // The same selector is painted again after each change of state, so the colour has to be
    // chosen at paint time and not kept from the last paint.
    rig.panel.grayed = true;
    texts = PaintedTexts(s);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].run.color, s.colorSettings().inactiveColor());
    // Taken back first, so that the missing text below comes from the deletion alone.
    rig.panel.grayed = false;
    s.setDeleted(true);
    EXPECT_TRUE(PaintedTexts(s).empty()) << "a deleted selector shows only its cross";
}

} // namespace
} // namespace kvtest
