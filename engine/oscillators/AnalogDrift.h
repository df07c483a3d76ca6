#pragma once

// The analog drift of every oscillator and sampler zone in the process draws
// from one generator: a value in [-0.5, 0.5). Any thread; takes a spin lock.
float nextDriftDraw() noexcept;
