/*
 * Drives a whole mirelund-render run on the message thread. Without audio work it creates one
 * plug-in session for the listings and the state file. Otherwise it plans one RenderJob per input
 * and checks every output and picture target up front. A polling loop then prepares and starts
 * jobs up to the worker limit, pumps the message loop, updates the progress bar and collects
 * finished jobs. A finished job's outputs are committed in that loop, pictures before audio, and
 * the exit code is the first failure noticed, or success.
 */
#include "tools/render/RenderCommand.h"

#include "tools/render/AudioPictures.h"
#include "tools/render/PlotAxes.h"
#include "tools/render/ProgressBar.h"
#include "tools/render/RenderJob.h"

#include "content/StaleDebris.h"

#include <iostream>

namespace
{
// Relative paths are taken from the current working directory; absolute paths stay as they are.
juce::File resolve(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// Returns the code as an int so callers can end with return reportError(...).
int reportError(RenderExitCode code, const juce::String& message)
{
    std::cerr << "mirelund-render: error: " << message << std::endl;
    return (int) code;
}

/** Removes what renders killed outright (SIGKILL, a crash) left beside this
    run's output files: the temporary files of writes whose process is gone.
    Their instance temporary folders go when the plug-in instance is made. */
void removeStaleOutputDebris(const RenderOptions& options, const juce::OwnedArray<RenderJob>& jobs)
{
    // Each folder is cleaned once even when several outputs share it.
    juce::Array<juce::File> folders;
    for (const auto* job : jobs)
        folders.addIfNotAlreadyThere(job->output.getParentDirectory());
    for (const auto& path : {options.spectrogramFile, options.waveformFile, options.saveStateFile})
        if (path.isNotEmpty())
            folders.addIfNotAlreadyThere(resolve(path).getParentDirectory());
    for (const auto& folder : folders)
        StaleDebris::removeDeadPartialFiles(folder);
}

/** --list-presets, --list-params and a --save-state without inputs. */
int runWithoutAudio(const RenderOptions& options)
{
    // With no jobs, only the folders of the state file and any picture paths are cleaned.
    removeStaleOutputDebris(options, {});
    juce::String error;
    auto session = PluginSession::create(error);
    if (session == nullptr)
        return reportError(RenderExitCode::renderFailed, error);
    if (auto outcome = session->applySettings(options); !outcome.ok())
        return reportError(outcome.code, outcome.message);
    if (options.saveStateFile.isNotEmpty())
        if (auto outcome = session->saveStateXml(resolve(options.saveStateFile), options.overwrite); !outcome.ok())
            return reportError(outcome.code, outcome.message);
    // The refused-package warning goes to stderr before the listing, so stdout carries only
    // listing lines.
    if (options.listPresets)
        if (auto refused = session->describeRefusedFactoryPackage(); refused.isNotEmpty())
            std::cerr << "mirelund-render: warning: " << refused << std::endl;
    if (options.listPresets)
        for (auto& line : session->describePresets())
            std::cout << line << "\n";
    if (options.listParams)
        for (auto& line : session->describeParameters())
            std::cout << line << "\n";
    // Listing lines end in "\n" without a flush each, so stdout is flushed once here.
    std::cout.flush();
    return 0;
}

juce::String makeOutputPaths(const RenderOptions& options, juce::OwnedArray<RenderJob>& jobs)
{
    // In single-file mode the folder is unused and stays an empty File.
    const auto folder = options.isBatch() ? resolve(options.outputDir) : juce::File();
    if (options.isBatch() && !folder.isDirectory())
        return "the output folder does not exist: " + folder.getFullPathName();

    juce::StringArray taken;
    for (auto& input : options.inputs)
    {
        // Jobs join the owning array before the checks below, so on an error the caller's array
        // still frees those made so far.
        auto* job = jobs.add(new RenderJob());
        job->input = resolve(input);
        // In a batch the output is the output folder plus the input's base name and the encoding's
        // extension, e.g. in/a.flac with wav24 gives out/a.wav; for one input it is the --output
        // path.
        job->output =
            options.isBatch()
                ? folder.getChildFile(job->input.getFileNameWithoutExtension() + getExtensionFor(options.encoding))
                : resolve(options.outputFile);
        // Two inputs such as a.wav and a.flac would write the same file.
        if (taken.contains(job->output.getFullPathName()))
            return "two inputs would both be written to " + job->output.getFullPathName();
        // Compares the resolved files, so an output path naming the input itself is refused before
        // anything could be written over it.
        if (job->output == job->input)
            return "the output would replace its own input: " + job->input.getFullPathName();
        taken.add(job->output.getFullPathName());
    }
    return {};
}

/** Draws the job's pictures and stages them; the problem as text, empty when
    every picture is ready to be committed. */
juce::String stagePictures(const RenderOptions& options, const RenderJob& job,
                           std::vector<std::unique_ptr<SafeFileWriter::StagedFile>>& staged)
{
    // The titles name the output file, e.g. "a.wav - spectrogram".
    const auto title = job.output.getFileName();
    juce::String problem;
    if (options.spectrogramFile.isNotEmpty())
    {
        auto image = AudioPictures::drawSpectrogram(job.rendered, job.audio.sampleRate, title + " - spectrogram");
        staged.push_back(PlotAxes::stagePng(image, resolve(options.spectrogramFile), options.overwrite, problem));
        // Stops at the first picture that cannot be staged; pictures staged earlier stay in the
        // vector and are dropped with it by the caller.
        if (staged.back() == nullptr)
            return problem;
    }
    if (options.waveformFile.isNotEmpty())
    {
        auto image = AudioPictures::drawWaveform(job.rendered, job.audio.sampleRate, title + " - waveform");
        staged.push_back(PlotAxes::stagePng(image, resolve(options.waveformFile), options.overwrite, problem));
        if (staged.back() == nullptr)
            return problem;
    }
    return {};
}

/** Puts a finished job's files in place: its pictures and then its audio, all
    or (when a picture cannot be written) none of them. */
juce::String commitOutputs(const RenderOptions& options, RenderJob& job)
{
    std::vector<std::unique_ptr<SafeFileWriter::StagedFile>> staged;
    // Batch runs never stage pictures, since checkCombinations refuses pictures with several
    // inputs.
    if (!options.isBatch())
        if (auto problem = stagePictures(options, job, staged); problem.isNotEmpty())
        {
            job.stagedOutput.reset(); // removes the finished audio's temporary
            return problem;
        }
    // The audio is appended last, so it is committed only after every picture before it.
    staged.push_back(std::move(job.stagedOutput));
    // Stops at the first failed commit; the entries not yet committed are dropped when the vector
    // goes out of scope.
    for (auto& file : staged)
        if (auto result = file->commit(); result.failed())
            return result.getErrorMessage();
    return {};
}

/** Checks picture targets before any rendering, so a refused picture does not
    come after minutes of work. */
juce::String checkPictureTargets(const RenderOptions& options)
{
    // Each picture is checked for the .png extension, then for an existing file without
    // --overwrite, then for a missing folder; the first problem found is returned.
    for (auto& path : {options.spectrogramFile, options.waveformFile})
    {
        if (path.isEmpty())
            continue;
        const auto file = resolve(path);
        if (!file.hasFileExtension(".png"))
            return "pictures are written as PNG; the name must end in .png: " + path;
        if (file.existsAsFile() && !options.overwrite)
            return "the picture exists (use --overwrite to replace it): " + file.getFullPathName();
        if (!file.getParentDirectory().isDirectory())
            return "the picture's folder does not exist: " + file.getParentDirectory().getFullPathName();
    }
    return {};
}
} // namespace

int runRenderCommand(const RenderOptions& options)
{
    if (!options.rendersAudio())
        return runWithoutAudio(options);

    juce::OwnedArray<RenderJob> jobs;
    if (auto problem = makeOutputPaths(options, jobs); problem.isNotEmpty())
        return reportError(RenderExitCode::outputError, problem);
    if (auto problem = checkPictureTargets(options); problem.isNotEmpty())
        return reportError(RenderExitCode::outputError, problem);
    removeStaleOutputDebris(options, jobs);

    // Never more workers than jobs; a positive --jobs replaces the CPU count, e.g. 3 inputs on 8
    // CPUs with no --jobs gives 3 workers.
    const auto workers = juce::jmin(jobs.size(), options.jobs > 0 ? options.jobs : juce::SystemStats::getNumCpus());
    ProgressBar progress(!options.quiet);
    auto firstFailure = RenderExitCode::success;
    // Clears the bar so the error starts on a clean line, then prints it. Only the first failure's
    // code is kept for the exit code, and failures are noticed in the order they end, not in input
    // order.
    auto noteFailure = [&](RenderJob& job)
    {
        progress.clear();
        reportError(job.code, job.error);
        if (firstFailure == RenderExitCode::success)
            firstFailure = job.code;
    };

    // next is the next job to prepare, running counts jobs on workers, and done counts jobs that
    // ended in any way. Each job adds to done exactly once (failed preparation, failed start or
    // finished), which is what ends the outer loop.
    int next = 0, done = 0, running = 0;
    std::vector<RenderJob*> active;
    while (done < jobs.size())
    {
        // Plug-ins are created and configured here, on the message thread, as
        // a host does; only the rendering runs on the workers.
        while (running < workers && next < jobs.size())
        {
            auto* job = jobs.getUnchecked(next++);
            // A job whose preparation fails never gets a worker; its session is released at once
            // and the next job is tried in the same pass.
            if (!job->prepare(options))
            {
                noteFailure(*job);
                job->session.reset();
                ++done;
                continue;
            }
            if (job->warning.isNotEmpty())
            {
                progress.clear();
                std::cerr << "mirelund-render: warning: " << job->warning << std::endl;
            }
            // next is 1 only while handling the first job, so the state file is written at most
            // once, from the first job's configured session, before any render starts.
            if (options.saveStateFile.isNotEmpty() && next == 1)
                if (auto outcome = job->session->saveStateXml(resolve(options.saveStateFile), options.overwrite);
                    !outcome.ok())
                    return reportError(outcome.code, outcome.message);
            if (!job->startRendering(options))
            {
                noteFailure(*job);
                job->session.reset();
                ++done;
                continue;
            }
            active.push_back(job);
            ++running;
        }

        // Runs queued messages for up to 20 ms, which also sets the pace of the polling below.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);

        // Drawn before finished jobs report, so no bar follows the last summary.
        float sum = (float) done;
        // Ended jobs count as whole and each running job adds its own fraction; with 4 jobs, 2
        // done and one at 0.5, the bar shows 62.5%.
        for (auto* job : active)
            sum += job->progress.load();
        progress.update(sum / (float) jobs.size(),
                        jobs.size() == 1 ? jobs[0]->input.getFileName()
                                         : juce::String(done) + "/" + juce::String(jobs.size()) + " files");

        // Walks active from the back so that erasing an entry does not skip the one after it.
        for (auto i = active.size(); i-- > 0;)
        {
            auto* job = active[i];
            // The worker sets finished last, so once it reads true the job's code, error,
            // statistics and staged output are complete.
            if (!job->finished.load())
                continue;
            active.erase(active.begin() + (std::ptrdiff_t) i);
            --running;
            ++done;
            job->session.reset(); // destroyed on the message thread it was made on
            // A failed render has nothing to commit and is only reported.
            if (job->code != RenderExitCode::success)
            {
                noteFailure(*job);
                continue;
            }
            if (auto problem = commitOutputs(options, *job); problem.isNotEmpty())
            {
                // A commit problem turns a successful render into an output error.
                job->code = RenderExitCode::outputError;
                job->error = problem;
                noteFailure(*job);
                continue;
            }
            progress.clear();
            if (!options.quiet)
                std::cout << job->describeResult(options.encoding) << std::endl;
            job->rendered.setSize(0, 0); // batch renders keep only what they still need
            job->audio.samples.setSize(0, 0);
        }
    }
    // Leaves the terminal line clean before the function returns.
    progress.clear();
    return (int) firstFailure;
}
