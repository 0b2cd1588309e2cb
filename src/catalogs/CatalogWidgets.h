#pragma once

// The field helpers moved down into the framework, where the catalog base builds fields with them.
#include "framework/CatalogWidgets.h"
