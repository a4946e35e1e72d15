#pragma once
// The builder-made chs.img of the Chinese test tables, as file bytes. (The Chinese and the Western
// builders' headers can't meet in one source file.)

#include <string>

std::string SimplifiedFixtureImage();
std::string TraditionalFixtureImage();
