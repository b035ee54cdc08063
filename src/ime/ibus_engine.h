#pragma once

// The engine's GObject type, for the factory that makes one per input context.

#include <ibus.h>

GType merolipa_engine_get_type();
