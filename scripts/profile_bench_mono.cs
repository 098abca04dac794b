// The .NET side of scripts/profile_bench.sh: times BinaryFormatter writing and
// reading back each profile file given, as the game's own code does a save
// and a load. Prints one line per file: its name and the median microseconds
// of one round trip over several timed rounds, after a warm-up round.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class ProfileBench
{
    static double Round(BinaryFormatter formatter, object profile, int milliseconds)
    {
        int count = 0;
        var clock = Stopwatch.StartNew();
        while (clock.ElapsedMilliseconds < milliseconds)
        {
            var stream = new MemoryStream();
            formatter.Serialize(stream, profile);
            stream.Position = 0;
            formatter.Deserialize(stream);
            ++count;
        }
        return clock.Elapsed.TotalMilliseconds * 1000.0 / count;
    }

    static int Main(string[] files)
    {
        foreach (string file in files)
        {
            var formatter = new BinaryFormatter();
            object profile = formatter.Deserialize(new MemoryStream(File.ReadAllBytes(file)));
            Round(formatter, profile, 500);  // warm-up: the JIT compiles the formatter
            var rounds = new List<double>();
            for (int i = 0; i < 7; ++i) rounds.Add(Round(formatter, profile, 300));
            rounds.Sort();
            Console.WriteLine(Path.GetFileName(file) + " " + rounds[rounds.Count / 2].ToString("F2", System.Globalization.CultureInfo.InvariantCulture));
        }
        return 0;
    }
}
