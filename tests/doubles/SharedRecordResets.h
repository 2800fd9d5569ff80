#pragma once

// The resets of the program's shared records (core's SharedRecords), kept for the tests: from the
// start of a test program that links this, every record made tells its reset here.

// Puts every shared record made so far back as new.
void resetAllSharedRecords();
