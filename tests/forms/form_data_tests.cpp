#include <gtest/gtest.h>

#include "forms/form1.h"

TEST(FormData, Placeholder) { EXPECT_EQ(kavro::forms::form1::Form.name, "Form1"); }
