#pragma once
// The program's settings, where the desktop keeps them
// (~/.config/velmira/velmira.conf): the deck folder chosen, the folder last
// saved into. Every reader and writer of a setting goes through here. A
// settings file that is not a regular file is left alone.

#include <QSettings>

QSettings reglages();
