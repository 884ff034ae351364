"""Summaries of a sample list: the median and how far the samples spread around it."""

import statistics


def summary(samples):
    return {
        "median": statistics.median(samples),
        "min": min(samples),
        "max": max(samples),
        "n": len(samples),
    }


def ratio(shell, reference):
    return shell["median"] / reference["median"]


def paired_ratio(shell_runs, reference_runs, key):
    """Median over rounds of shell/reference within the same round: the two launches of a round
    run back to back, so a slow spell of the machine weighs on both sides of each quotient."""
    return statistics.median(shell[key] / reference[key]
                             for shell, reference in zip(shell_runs, reference_runs))
