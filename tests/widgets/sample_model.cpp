#include "sample_model.h"
