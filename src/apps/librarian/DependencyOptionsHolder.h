#pragma once

struct DependencyOptions;

// The colouring of patches with dependencies that every patch list of the librarian reads. The
// program's delegate keeps it (settings section "Dependencies"); the windows reach it through
// the application's delegate.
class DependencyOptionsHolder {
public:
    virtual ~DependencyOptionsHolder() = default;
    virtual DependencyOptions* dependencyOptions() = 0;
};
