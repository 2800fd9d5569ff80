#pragma once

// kavra-provision's --receipt option: the receipt switches of section [struk] of Setting.ini, named
// by their keys ("default1,menurun,printer2"), written as the main window's menu writes them.
void addReceiptProvisioning();
