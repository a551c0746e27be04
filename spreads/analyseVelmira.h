#pragma once
// The written analysis of a Velmira reading, into the open report: the cut
// card (when there is one), the three bands with their result cards, the
// results again, the complementary card (when the reading has one) and the
// closing text.
void ecritAnalyseVelmira(bool avecComplement);
