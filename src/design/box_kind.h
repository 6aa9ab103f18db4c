// The box types a design may have.
#pragma once

// The box types of --box.
enum class BoxKind { closed, vented, radiator, bandpass4, bandpass6 };
