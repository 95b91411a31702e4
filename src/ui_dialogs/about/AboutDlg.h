#pragma once

#include "ui/dialogs/Dialog.h"

// The About box of both programs: the application icon, the program title and version, the
// copyright text, a link to the product page and a link that writes an e-mail to the contact
// address, and an OK button. Every value comes from the application object when the box is
// built; missing values show as empty text. Building it also starts the update check, which
// runs apart from the box: closing the box does not cancel it. Main thread only.
class AboutDlg : public ui::Dialog {
public:
    // Builds the whole box and, when the application has a product code, asks for the latest
    // version. Throws std::logic_error without an Application.
    AboutDlg();
    ~AboutDlg() override;
};

// The "mailto:" target of the contact link: the address with the program title, URL-encoded,
// as its subject.
std::string ContactLink(const std::string& email, const std::string& title);

// Makes Application::about open the About box modally. Called once by each program at start-up.
void InstallAboutBox();
