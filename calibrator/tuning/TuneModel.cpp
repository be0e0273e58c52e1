#include "calibrator/tuning/TuneModel.h"
