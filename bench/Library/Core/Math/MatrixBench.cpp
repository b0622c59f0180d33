/*
 * Times matrix products, point transforms and inverses over one seeded set of 1,024 scene
 * transforms. Inputs and result arrays are made before the timing loop, and an iteration covers
 * the whole set, so the reported item rate is per matrix. Four of the benchmarks store into an
 * array that is then exposed to the optimizer; the product without assignment exposes each result
 * by itself instead.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "Library/Core/Math/Matrix4.h"

namespace {

constexpr int MatrixCount = 1024;

// Transforms of a scene: rotation, scale and translation.
std::vector<Matrix4> SceneTransforms()
{
    // The fixed seed gives every benchmark here the same matrices, so their times differ by the
    // operation and not by the data.
    SetSeed(11);
    std::vector<Matrix4> transforms;
    transforms.reserve(MatrixCount);
    for (int i = 0; i < MatrixCount; ++i) {
        Matrix4 m = Matrix4::Euler(RandomSignedFloat() * Pi, RandomSignedFloat() * Pi, RandomSignedFloat() * Pi);
        // Adding 1 keeps the factors away from zero; a zero scale would make a matrix singular and
        // leave BM_Matrix4Inverse nothing to invert.
        m.Scale(1.0f + RandomFloat(), 1.0f + RandomFloat(), 1.0f + RandomFloat());
        m.SetTranslation(RandomSignedFloat() * 100.0f, RandomSignedFloat() * 10.0f, RandomSignedFloat() * 100.0f);
        transforms.push_back(m);
    }
    return transforms;
}

void BM_Matrix4Product(benchmark::State& state)
{
    const std::vector<Matrix4> transforms = SceneTransforms();
    const Matrix4 viewProjection = Matrix4::LookAt(Vector3(0, 5, -20), Vector3(), Vector3::Up)
        * Matrix4::PerspectiveFov(HalfPi, 4.0f / 3.0f, 1.0f, 500.0f, true);
    std::vector<Matrix4> results(MatrixCount);
    for (auto _ : state) {
        for (int i = 0; i < MatrixCount; ++i) {
            // From the second iteration on, results[i] already holds this very product, so the
            // assignment then compares equal values.
            results[i] = transforms[i] * viewProjection;
        }
        // Passing the pointer makes the array visible to the outside, and ClobberMemory then
        // counts as a read of it; without the pair the compiler could drop the stores.
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}
BENCHMARK(BM_Matrix4Product);

// The product alone, without the compare-then-copy of an assignment.
void BM_Matrix4ProductWithoutAssignment(benchmark::State& state)
{
    const std::vector<Matrix4> transforms = SceneTransforms();
    const Matrix4 viewProjection = Matrix4::LookAt(Vector3(0, 5, -20), Vector3(), Vector3::Up)
        * Matrix4::PerspectiveFov(HalfPi, 4.0f / 3.0f, 1.0f, 500.0f, true);
    for (auto _ : state) {
        for (int i = 0; i < MatrixCount; ++i) {
            // Initializes a fresh local, so no assignment operator runs; the product must be
            // consumed inside the loop because nothing else keeps it.
            Matrix4 product = transforms[i] * viewProjection;
            benchmark::DoNotOptimize(product);
        }
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}
BENCHMARK(BM_Matrix4ProductWithoutAssignment);

void BM_Matrix3Product(benchmark::State& state)
{
    std::vector<Matrix3> rotations;
    for (const Matrix4& m : SceneTransforms()) {
        // Extracted ahead of the loop, so that only the 3 x 3 product is timed.
        rotations.push_back(m.GetRotation());
    }
    const Matrix3 turn = Matrix3::RotationY(0.3f);
    std::vector<Matrix3> results(MatrixCount);
    for (auto _ : state) {
        for (int i = 0; i < MatrixCount; ++i) {
            results[i] = rotations[i] * turn;
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}
BENCHMARK(BM_Matrix3Product);

void BM_Matrix4TransformPoint(benchmark::State& state)
{
    const std::vector<Matrix4> transforms = SceneTransforms();
    const Vector3 point(1.0f, 2.0f, 3.0f);
    std::vector<Vector3> results(MatrixCount);
    for (auto _ : state) {
        for (int i = 0; i < MatrixCount; ++i) {
            transforms[i].TransformPoint(results[i], point);
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}
BENCHMARK(BM_Matrix4TransformPoint);

void BM_Matrix4Inverse(benchmark::State& state)
{
    const std::vector<Matrix4> transforms = SceneTransforms();
    std::vector<Matrix4> results(MatrixCount);
    for (auto _ : state) {
        for (int i = 0; i < MatrixCount; ++i) {
            results[i] = transforms[i].Inverse();
        }
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MatrixCount);
}
BENCHMARK(BM_Matrix4Inverse);

} // namespace
