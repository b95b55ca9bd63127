"""tools/content check on a copy of the checkout: a generated file edited by hand, a file that no
registry entry names and a missing hand-written file are each reported by name, and so is a
manifest that no longer lists the package, which any `tools/content generate` writes again (the committed
checkout passing is content.generated_files_are_what_their_generators_write).

Run by CTest with PYTHONPATH naming tools/ and MARKSMAN_RIG_GENERATOR naming the rig generator."""

import os
import pathlib
import shutil
import tempfile
import unittest

from contentgen import pipeline, registry, shared


class ContentCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="content-check-test-")
        self.root = pathlib.Path(self.scratch.name)
        folders = {str(pathlib.PurePosixPath(output).parent) for g in registry.all_generators() for output in g.outputs}
        for folder in sorted(folders | {shared.CONTENT, shared.RIG_SOURCES, shared.FACTS}):
            if not (self.root / folder).exists():
                shutil.copytree(shared.ROOT / folder, self.root / folder)

    def tearDown(self):
        self.scratch.cleanup()

    def problems(self):
        return pipeline.problems(os.environ.get("MARKSMAN_RIG_GENERATOR"), root=self.root)

    def test_hand_edits_strays_and_missing_files_are_named(self):
        edited = self.root / "content" / "levels" / "level7.json"
        edited.write_text(edited.read_text().replace('"frame": 1', '"frame": 2', 1))
        rig = self.root / "content" / "rigs" / "miss02.json"
        rig.write_text(rig.read_text() + " ")
        (self.root / "content" / "levels" / "stray.json").write_text('{"symbols": {}}\n')
        (self.root / "content" / "kit" / "kit.json").unlink()
        self.assertEqual([problem.split(":")[0] + ": " + problem.split(": ")[1].split(" (")[0] for problem in self.problems()], [
            # The index lists kit.json, which the scratch copy no longer holds.
            "content/index.txt: differs from what package_index writes",
            "content/levels/level7.json: differs from what levels/level7 writes",
            "content/rigs/miss02.json: differs from what rigs/miss02 writes",
            "content/kit/kit.json: listed as hand-written but absent",
            "content/levels/stray.json: no generator writes it and it is not listed in tools/contentgen/hand-written.txt",
        ])

    def test_every_generate_writes_the_manifest_of_the_files_of_the_package(self):
        manifest = self.root / "content" / "manifest.txt"
        manifest.write_text(manifest.read_text().replace("levels/races.json\n", ""))
        self.assertEqual([problem.split(" (")[0] for problem in self.problems()],
                         ["content/manifest.txt: differs from what manifest writes"])
        pipeline.generate(self.root, ["levels/level4"])
        listed = [line for line in manifest.read_text().splitlines() if line and not line.startswith("#")]
        content = self.root / "content"
        self.assertEqual(listed, sorted(path.relative_to(content).as_posix() for path in content.rglob("*.json")))
        self.assertEqual(self.problems(), [])

    def test_an_index_not_written_again_after_a_hand_edit_is_named_and_every_generate_writes_it(self):
        edited = self.root / "content" / "levels" / "level28.json"
        edited.write_text(edited.read_text().replace('"symbols": {', '"symbols": {"handAdded": {}, ', 1))
        self.assertEqual([problem.split(" (")[0] for problem in self.problems()],
                         ["content/index.txt: differs from what package_index writes"])
        pipeline.generate(self.root, ["levels/level4"])
        index = (self.root / "content" / "index.txt").read_text()
        self.assertIn("file levels/level28.json %d\nsymbol Level28\n" % edited.stat().st_size, index)
        self.assertIn("symbol handAdded\n", index)
        self.assertEqual(self.problems(), [])


if __name__ == "__main__":
    unittest.main()
