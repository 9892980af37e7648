#include "and_search.h"

#include <gtest/gtest.h>
