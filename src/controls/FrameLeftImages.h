#pragma once

#include "controls/StdPicture.h"

// The collapsible frame's twelve 16 x 16 left images, numbered from 1. For colour scheme s (0 to 3):
// 2s+1 collapse to the left ("bluecollapse" for s = 0), 2s+2 expand again ("blueexpand"), 9+s the
// image of a frame whose neighbour is collapsed. A number outside 1 to 12 gives no picture.
StdPicture frameLeftImage(int index);
