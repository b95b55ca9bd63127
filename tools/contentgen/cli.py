"""Command line of tools/content."""

import argparse
import sys

from . import pipeline, registry, shared


def main(argv):
    parser = argparse.ArgumentParser(prog="tools/content", description=__doc__)
    parser.add_argument("--rig-generator", help="the rig generator program (default: built in build/)")
    commands = parser.add_subparsers(dest="command", required=True)
    make = commands.add_parser("generate", help="rewrite the generated files (all, or the named generators)")
    make.add_argument("names", nargs="*", metavar="NAME", help="generator names, see `list`; `rigs` for every rig")
    commands.add_parser("check", help="fail, naming the files, when a committed file is not what its generator writes")
    commands.add_parser("list", help="every generator and the files it writes")
    options = parser.parse_args(argv)

    if options.command == "list":
        for generator in registry.all_generators():
            print("%-24s %s" % (generator.name, " ".join(generator.outputs)))
        return 0
    if options.command == "generate":
        unknown = pipeline.unknown_names(options.names)
        if unknown:
            print("unknown generator: %s (tools/content list names them)" % ", ".join(unknown), file=sys.stderr)
            return 2
        try:
            for name in pipeline.generate(shared.ROOT, options.names, options.rig_generator):
                print(name)
        except pipeline.GeneratorFailed as failure:
            print(failure, file=sys.stderr)
            return 1
        return 0
    problems = pipeline.problems(options.rig_generator)
    for problem in problems:
        print(problem)
    if problems:
        print("tools/content check: %d problem(s)" % len(problems))
        return 1
    print("tools/content check: every generated file is what its generator writes")
    return 0
