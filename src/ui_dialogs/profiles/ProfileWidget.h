#pragma once

#include "core/app/Signal.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/profiles/ProfileFiles.h"

#include <string>
#include <vector>

class EditBox;

namespace ui {
class Button;
class Label;
} // namespace ui

// A chooser of named profiles kept as files in a folder of the configuration folder: a name
// field whose drop-down lists the saved profiles, and clear, save and delete buttons. The owner
// decides what a profile holds: it hears when to load, write or clear one. Replacing and
// deleting ask first; a file that cannot be read, created or deleted, and a name that leaves
// nothing to name a file, are told in an error box. Main thread only.
class ProfileWidget : public ui::CompositeWidget {
public:
    // Creates the folder of this kind of profile. An empty caption shows no caption row.
    ProfileWidget(const std::string& caption, const std::string& kind, ui::Window& window);
    ~ProfileWidget() override;

    // The clear button was clicked.
    qv::signal<> clearRequested;
    // A saved profile was chosen from the list: the path of its file.
    qv::signal<std::string> profileSelected;
    // A profile is to be saved at the path: a new file is there empty, an existing one still
    // holds the old profile. The owner writes the whole profile through a temporary file renamed
    // into place (WriteFileAtomically), so a failed write keeps the old profile.
    qv::signal<std::string> profileSaved;

    // The profile file for a name; empty when the name cleans to nothing.
    std::string getFilename(const std::string& name) const;
    std::string getProfileName(const std::string& path) const;
    // The saved profiles, read afresh from the folder.
    std::vector<std::string> getProfileNames() const;
    void setToolTips(const std::string& clearTip, const std::string& saveTip,
                     const std::string& deleteTip);
    void clearText();

    void onClear();
    void onSave();
    void onDelete();

    const std::string& folder() const { return m_files.folder(); }
    EditBox& nameField() const { return *m_nameField; }
    ui::Button& clearButton() const { return *m_clearButton; }
    ui::Button& saveButton() const { return *m_saveButton; }
    ui::Button& deleteButton() const { return *m_deleteButton; }
    // Null without a caption.
    ui::Label* captionLabel() const { return m_caption; }

private:
    void onLoad(const std::string& name);
    // The file for the field's text; empty when the field is empty, or, after an error box,
    // when its text cleans to nothing.
    std::string fieldFile();
    ui::Button* makeButton(const std::string& icon, void (ProfileWidget::*handler)());
    void buildLayout(const std::string& caption, ui::Window& window);

    ProfileFiles m_files;
    EditBox* m_nameField;
    ui::Button* m_clearButton;
    ui::Button* m_saveButton;
    ui::Button* m_deleteButton;
    ui::Label* m_caption = nullptr;
};
