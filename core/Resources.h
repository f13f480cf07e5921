#pragma once

// The compiled-in pictures, fonts and translations.
namespace Resources {

// Registers them; every binary calls it once, before anything reads a ":/" path.
void Init();

}  // namespace Resources
