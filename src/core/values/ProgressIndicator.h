#pragma once

// Where a loading document reports how far it got (done, total). The document window carries
// it; by default nothing is shown.
class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;
    virtual void reportProgress(int /*done*/, int /*total*/) {}
};
