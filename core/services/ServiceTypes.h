#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Name/value parameters of an analytics event, in the order they are sent.
using EventParams = std::vector<std::pair<std::string, std::string>>;
