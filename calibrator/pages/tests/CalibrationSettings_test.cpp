#include "calibrator/pages/tests/TargetPagesFixture.h"
