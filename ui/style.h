#pragma once
// The desktop's own style, with the few sizes the windows' designs need.
// Must run before any window is created.
void installeStyle();
