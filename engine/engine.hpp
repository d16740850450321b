// Everything a screen needs from the engine, in one include.
#pragma once

#include "engine/actions/actions.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/director.hpp"
#include "engine/core/label.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/random/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/texture.hpp"
#include "engine/settings/settings.hpp"
#include "engine/trace/trace.hpp"
