#pragma once
// The sixteen section models in block order; a null entry means that block has no model. The
// entries point into models owned elsewhere (the window's pages); the list never owns them.

#include <vector>

class MyBaseAbstractModel;

using BlockModelList = std::vector<MyBaseAbstractModel*>;
