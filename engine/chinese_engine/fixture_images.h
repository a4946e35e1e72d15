#pragma once
// The chs.img of the engine tests' reading tables (testdata/), made by the builder at build time.

#include <string>

std::string SimplifiedFixtureImage();
std::string TraditionalFixtureImage();
