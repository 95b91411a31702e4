#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The failed loads of one hand-over of several documents (the files of a second launch), told
// in one box once every load the hand-over started has ended, instead of a box each. The
// routing of each of its files makes it current (Scope); a load started meanwhile keeps it
// (current()) and hands its failure over (fail) instead of showing it. When the last holder
// lets it go, the failures are told from the queue through the document error box, in the
// order of the files: one failure as its own box would say it, several as a list under "Error
// loading files". Nothing is told once the program has no main window. Main thread only.
class HandOverReport {
public:
    explicit HandOverReport(std::vector<std::string> paths);
    ~HandOverReport();
    HandOverReport(const HandOverReport&) = delete;
    HandOverReport& operator=(const HandOverReport&) = delete;

    // The report whose files are being routed now, or null.
    static std::shared_ptr<HandOverReport> current();

    // Makes the report current while it lives (a null report: none).
    class Scope {
    public:
        explicit Scope(std::shared_ptr<HandOverReport> report);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<HandOverReport> m_previous;
    };

    // A failed load of the path: message is what its own box would show, line its entry in the
    // list ("<name>: <reason>!").
    void fail(const std::string& path, std::string message, std::string line);
    // What the box says; empty without failures.
    std::string text() const;

private:
    struct Failure {
        std::size_t order;
        std::string message;
        std::string line;
    };

    std::vector<std::string> m_paths;
    std::vector<Failure> m_failures;
};
