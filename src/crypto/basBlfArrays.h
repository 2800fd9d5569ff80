#pragma once

// Loads BlowfishTables with the published initial P-array and S-boxes.
void initBlowfishTables();
