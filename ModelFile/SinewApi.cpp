#include "ModelFile/SinewApi.h"
