#include "common/controls/BSSliderControl.h"
