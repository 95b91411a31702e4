#pragma once

// What the librarian does when it starts: 0 opens the last loaded file, 1 creates a new live-set
// library, 2 a new sound library. The program's delegate keeps it (and stores it under
// "StartOption"); the preferences dialog reaches it through the application's delegate.
class StartOptionHolder {
public:
    virtual ~StartOptionHolder() = default;
    virtual int startOption() const = 0;
    virtual void setStartOption(int option) = 0;
};
