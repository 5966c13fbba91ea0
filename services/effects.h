// Small shared animations and effects: pulses, blinks, sparkles with praise voices, coin fly-ins,
// popup entrances and the celebration before the completion panel.
#pragma once
#include <functional>
#include <string>

#include "engine/game_api.h"

class MyClass {
public:
    // Endless pulse between scale 1.0 and 0.9.
    static void ScaleTo(Node* node);
    // Endless blink by swapping the sprite between two images.
    static void eyeOpenClose(Sprite* sprite, const std::string& imageA, const std::string& imageB);
    // Endless blink by showing and hiding the (closed-eyes) sprite.
    static void eyeOpenClose(Sprite* sprite);
    // Restarts the emitter with the sparkle sound and a praise voice drawn from the first n, then
    // stops it after 1 s.
    static void Sparking(ParticleEmitter* emitter, int n);
    // The coin flies to the counter; then the label shows the balance.
    static void coins(Sprite* coin, Label* label, int balance, Vec2 counter = {548, 580});
    // The popup rises from below into the centre.
    static void buyCoins(Node* popup);
    // One popup drops in from above, the other falls away.
    static void miniGameBtn(Node* incoming, Node* outgoing);
    // Ad message, celebration sparkle and sound, then the completion panel pops in (3.3 s later).
    static void levelComplete(Node* panel, ParticleEmitter* emitter);
};

class Animations {
public:
    // Shows another image on the sprite (through the texture cache); the texture rectangle stays.
    static void changetexture(Sprite* sprite, const std::string& image);
    // Endless slow pulse between 0.8 and 0.9.
    static void scaleUpDown2(Node* node);
};

// The praise voice "m_random_<r+1>.mp3" for r = 0..9, or empty.
std::string praiseVoice(long r);
// Plays a praise voice unless another began less than kPraiseGap ago: one praise at a time, so two
// rewards close together never speak over each other.
inline constexpr double kPraiseGap = 1.3;
void playPraise(const std::string& voice);

// The sparkle with praise that every reward runs on its emitter: `lead` seconds on, the emitter
// restarts with the sparkle sound and `praise` (which plays the voice it picks), and 1 s later it
// stops. Its three users keep the names the game's interface and traces know them by:
// MyClass::Sparking (a voice of the first n), ActivityScene::sparking (a voice of the scene's
// table) and cleanup::targetReward (0.5 s after a finished target, a voice of the first three).
ActionPtr praiseSparkle(ParticleEmitter* emitter, std::function<void()> praise, double lead = 0);
