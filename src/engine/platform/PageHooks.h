// What the program tells the page hosting it (the browser build's page and its scripts); outside
// a browser nothing.
#pragma once

namespace engine::platform {

// The first frame has been presented: a performance mark "phonetale-first-frame" on the page's
// timeline (the time from the navigation to the first picture).
void FirstFramePresented();

} // namespace engine::platform
