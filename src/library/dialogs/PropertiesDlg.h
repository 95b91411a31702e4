#pragma once

#include "midi/messages/MidiClient.h"
#include "ui/dialogs/Dialog.h"

#include <functional>
#include <string>
#include <vector>

class EditBox;
class MidiEdit;
class PatchDump;

// The modal "Patch Properties" dialog over one or more patches of a library: their name,
// category and comment. With one patch the controls show its own texts; with several they show
// "<keep>", and a control that still holds exactly that text on OK leaves that field of every
// patch as it was. One patch's name and comment are shown readable and on one line whatever
// their bytes (as every one-line field shows a text), and a box still holding that text on OK
// leaves the bytes as they are (a name field padded with NUL bytes, a comment in Latin-1 or
// with a line end); no change, no mark. A line end or tab typed or pasted becomes a space. OK
// writes the name into every patch that holds messages (cut and made ASCII by the parameter
// writer), the category into every patch (a text the category table lacks changes nothing) and
// the comment into every patch; any other ending changes nothing. The patches stay the document's
// and must outlive the dialog. Main thread only.
class PropertiesDlg : public ui::Dialog, public MidiDeviceClient {
public:
    // The text that stands for "leave each patch's own value".
    static constexpr const char* kKeep = "<keep>";
    // The longest comment a library file keeps, in bytes.
    static constexpr int kMaxCommentBytes = 255;

    // Bound to the client's device (none for a null client). The name row is there only when
    // the first patch's kind has a name parameter; its box takes at most the parameter's size
    // in characters. The category row is there only when the first patch's kind has a
    // category parameter; its values come from the device's category table.
    PropertiesDlg(std::vector<PatchDump*> patches, IMidiDeviceClient* client);
    ~PropertiesDlg() override;

    // The texts of the controls; empty for a control the dialog has not.
    std::string name() const;
    std::string category() const;
    std::string comment() const;

    // OK applies the boxes to every patch in order, unless mayApply answers false (the patches
    // are no longer the document's); always accepts.
    bool done(int result) override;

    // Asked at OK before anything is written; none: write.
    std::function<bool()> mayApply;
    // Whether OK changed the messages or the comment of any patch.
    bool changedPatches() const { return m_changed; }

    // The controls; nameBox and categoryField are null without their rows.
    EditBox* nameBox = nullptr;
    MidiEdit* categoryField = nullptr;
    EditBox* commentsBox = nullptr;

private:
    // Writes the boxes into the patches; true when a patch changed.
    bool apply();

    std::vector<PatchDump*> m_patches;
    // The one patch's name and comment as their boxes started; empty over several patches.
    std::string m_shownName;
    std::string m_shownComment;
    bool m_changed = false;
};
