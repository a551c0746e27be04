#pragma once
// "Tout exporter…": every reading of the journal in one UTF-8 text file.

class QWidget;

// Asks where first, then writes the readings one at a time, however many
// the journal holds, under a progress dialog that can be cancelled when
// there are many. A cancelled or failed export leaves no new file and an
// existing one as it was; a failure is told.
void exporteLeJournal(QWidget* parent);
