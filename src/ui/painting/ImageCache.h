#pragma once

// Destroys every image cached by resource name and empties the cache. Runs at the end of the
// program, after the Application has gone.
void ClearImageCache();
