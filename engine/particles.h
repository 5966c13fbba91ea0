// Particle emitters loaded from XML property-list files (gravity mode).
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "node.h"

namespace eng {

struct EmitterConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds of emission; -1 forever
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    Vec2 sourceVar;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4f startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    int blendSrc = 770, blendDst = 771;
    std::string texture;
};

// Parses a property list's text; false (and an untouched config) when it is not a usable emitter.
bool parseEmitterPlist(const std::string& xml, EmitterConfig& out, std::string& error);

class ParticleEmitter : public Node {
public:
    // A missing or malformed file gives one log line naming it and an emitter that shows nothing.
    static std::unique_ptr<ParticleEmitter> create(const std::string& plist);
    ParticleEmitter(const std::string& plist);
    // Starts emitting from the beginning.
    void restart();
    // Ends emission; live particles finish their lives.
    void stop();
    bool active() const { return active_; }
    bool loaded() const { return loaded_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const EmitterConfig& config() const { return cfg_; }
    const std::string& file() const { return file_; }
    std::string imageName() const override { return file_; }
    void update(double dt) override;
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    struct Particle {
        Vec2 pos, dir;
        float radial, tangential;
        Color4f color, deltaColor;
        float size, deltaSize, spin, deltaSpin, left;
    };
    void emitOne();
    float rnd() { return dist_(rng_); }  // -1..1

    std::string file_;
    EmitterConfig cfg_;
    bool loaded_ = false;
    bool active_ = false;
    double elapsed_ = 0, emitAcc_ = 0;
    std::vector<Particle> particles_;
    std::shared_ptr<const Texture> texture_;
    std::minstd_rand rng_{12345};
    std::uniform_real_distribution<float> dist_{-1.f, 1.f};
};

}  // namespace eng
