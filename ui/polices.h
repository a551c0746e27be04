#pragma once
// The windows are designed with the classic 8-point "MS Sans Serif" as their
// default font, "Times New Roman" and, for titles, the chancery script
// "ZurichCalligraphic". Where those are not installed, the metric-compatible
// Liberation fonts and the URW chancery Z003 stand in. Must run before any
// window is created.
void installePolices();

class QFont;

// The chancery script of the windows' titles, bold italic.
QFont policeTitre(double points);
