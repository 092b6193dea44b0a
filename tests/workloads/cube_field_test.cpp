// Tests: bench/workloads/cube_field.cpp
#include "bench/workloads/cube_field.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace workloads {
namespace {

// The benchmark measures what it says only if its camera sees every cube.
TEST(CubeField, IsWhollyInViewOfItsPortraitCamera) {
    engine::Engine engine;
    BuildCubeField(1000, true);
    engine.RunFrame(1.0f / 60);
    const engine::FrameStats& stats = engine.service<engine::Renderer>().stats();
    EXPECT_EQ(stats.instances, 2000);  // every cube and its shadow
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_NE(engine::Camera::main(), nullptr);
}

}  // namespace
}  // namespace workloads
