import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    projects: [
      {
        test: {
          name: "ui",
          include: ["ui/src/**/*.test.{ts,tsx}"],
          environment: "happy-dom",
          testTimeout: 30_000,
          restoreMocks: true,
          unstubGlobals: true,
        },
      },
      {
        test: {
          name: "e2e",
          include: ["tests/**/*.test.ts"],
          // The real agents are downloaded and run only by scripts/agents.
          exclude: ["tests/agents/**"],
          setupFiles: ["tests/e2e/harness/setup.ts"],
          // Each worker keeps a Wine prefix, a screen and a browser busy.
          maxWorkers: Math.min(4, Math.ceil(availableParallelism() / 2)),
          sequence: { groupOrder: 1 },
          testTimeout: 300_000,
          hookTimeout: 180_000,
          expect: { poll: { timeout: 60_000 } },
        },
      },
      {
        test: {
          name: "agents",
          include: ["tests/agents/*.test.ts"],
          setupFiles: ["tests/e2e/harness/setup.ts"],
          // Each agent has a program, a browser and a network namespace of its own.
          maxWorkers: 4,
          testTimeout: 600_000,
          hookTimeout: 600_000,
        },
      },
    ],
  },
});
