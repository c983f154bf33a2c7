#pragma once
// The window's name for the list the codec driver works on.

#include "config/block_model_list.h"
