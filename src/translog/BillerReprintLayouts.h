#pragma once

// Fills the copy layouts of the message-line billers (TEL/WOM/OTO, PGN/DEV, NPLN), the multi-billers
// (SUF, ADR), the card bills and the prepaid electricity tokens in ReprintLayouts.
void installBillerReprintLayouts();
