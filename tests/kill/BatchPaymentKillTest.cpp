#include "KillTestFolder.h"
