#pragma once

/// The three hint kinds; their coin prices are 100, 200 and 300.
enum class PropType { RandomHint = 0, CustomHint = 1, RocketHint = 2 };
