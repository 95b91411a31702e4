#pragma once

// Where a long load or store reports how far it is: position out of count. It may be called on
// the thread that does the work; the default ignores it.
class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;
    virtual void reportProgress(int /*position*/, int /*count*/) {}
};
