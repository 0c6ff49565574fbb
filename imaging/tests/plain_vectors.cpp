// QV_PLAIN_VECTORS=1 in the environment keeps the whole test program on the SSE2 loops, so
// that the exact-value tests check the plain path as well as the AVX2 one (the build
// registers them a second time that way).
#include <gtest/gtest.h>
#include "imaging/vector_paths.h"

#include <stdlib.h>

namespace {

struct PlainVectors : ::testing::Environment {
    void SetUp() override
    {
        const char *v = getenv("QV_PLAIN_VECTORS");
        if (v && v[0] == '1') AllowAvx2Paths(false);
    }
};

::testing::Environment *const gPlainVectors = ::testing::AddGlobalTestEnvironment(new PlainVectors);

}  // namespace
