// The one interface header the game includes: the engine services the game relies on, named here
// one by one so that scene code can use them unqualified and reads like the behaviour it implements.
#pragma once
#include "engine/engine.h"

// Values and the scene graph.
using eng::Color3;
using eng::Rect;
using eng::Size;
using eng::Vec2;
using eng::Label;
using eng::Layer;
using eng::Menu;
using eng::MenuItemImage;
using eng::Node;
using eng::ParticleEmitter;
using eng::ProgressBar;
using eng::Scene;
using eng::Sprite;
using eng::makeScene;

// Actions.
using eng::ActionPtr;
using eng::call;
using eng::delay;
using eng::fadeIn;
using eng::forever;
using eng::hide;
using eng::moveBy;
using eng::moveTo;
using eng::repeat;
using eng::rotateBy;
using eng::rotateTo;
using eng::scaleTo;
using eng::seq;
using eng::sequence;
using eng::show;
using eng::waitUntil;

// The application, the scene stack, sound, the key-value store and the log.
using eng::Application;
using eng::Director;
using eng::Store;
using eng::Transition;
using eng::audio;
using eng::debugLog;
using eng::debugLogTagged;
using eng::director;
using eng::hasEngine;
using eng::logToStderr;
using eng::recorder;
using eng::TextureRef;
using eng::textures;
using eng::packAvailable;
using eng::HostAbilities;
// What the host of the run can act on (links, adverts, a back key).
inline const HostAbilities& hostAbilities() { return eng::engine().host; }
using eng::store;
