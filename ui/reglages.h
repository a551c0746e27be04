#pragma once
// The program's settings, where the desktop keeps them
// (~/.config/velmira/velmira.conf): the deck folder chosen, the folder last
// saved into. Every reader and writer of a setting goes through here. A
// settings file that is not a regular file, or far too large to be ours, is
// left alone, and so is Qt's own (QtProject.conf, which its file dialogs
// read): the run keeps its settings to itself.

#include <QSettings>

QSettings reglages();
